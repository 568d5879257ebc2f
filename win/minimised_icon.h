// Where the minimised main dialog draws its icon.
#pragma once

// The offset, along one axis, that centres an icon `iconSize` pixels long in a client area
// `clientSize` pixels long; an odd pixel left over goes before the icon. The arithmetic is signed
// and truncates toward zero, so a client area smaller than the icon gives a negative offset
// rounded toward zero, not down.
constexpr int CentredIconOffset(int clientSize, int iconSize) {
    return (clientSize - iconSize + 1) / 2;
}
