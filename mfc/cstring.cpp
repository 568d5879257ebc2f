#include "cstring.h"

#include "win_app.h"

BOOL CString::LoadString(UINT nID) {
    // Strings in the table are at most 4095 characters; ours are short, so grow only if needed.
    std::string buffer(256, '\0');
    for (;;) {
        const int copied =
            ::LoadStringA(AfxGetInstanceHandle(), nID, &buffer[0], static_cast<int>(buffer.size()));
        if (copied < static_cast<int>(buffer.size()) - 1) {
            m_text.assign(buffer.data(), static_cast<std::size_t>(copied));
            return copied > 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}
