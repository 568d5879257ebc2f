// The clipboard from the driver's side: put text on it before a step, read it back after one.
#pragma once

#include <string>

namespace morvik_ui {

// Replaces the clipboard's contents with `text` as CF_TEXT; false when that failed.
bool PutOnClipboard(const std::string& text);

// The clipboard's CF_TEXT, or a bracketed note saying why there is none.
std::string ClipboardText();

}  // namespace morvik_ui
