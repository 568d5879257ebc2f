/*
 * Looks a message up in the chain of maps, starting at the one the virtual GetMessageMap returns,
 * and runs the handler; without a match, result is left untouched.
 */
#include "message_map.h"

const MessageMap CCmdTarget::kMessageMap = {nullptr, nullptr, 0};

const MessageMap* CCmdTarget::GetMessageMap() const {
    return &kMessageMap;
}

namespace {

bool RowMatches(const MessageMapEntry& row, UINT message, WPARAM wParam) {
    if (row.message != message) {
        return false;
    }
    if (message != WM_COMMAND) {
        return true;
    }
    // BN_CLICKED is 0, so a command sent with a zero high word matches too: wParam 0xE146 gives
    // code 0, id 0xE146.
    return row.code == HIWORD(wParam) && row.id == LOWORD(wParam);
}

}  // namespace

bool CCmdTarget::DispatchMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (std::size_t i = 0; i < map->count; ++i) {
            const MessageMapEntry& row = map->entries[i];
            if (RowMatches(row, message, wParam)) {
                result = row.handler(*this, wParam, lParam);
                return true;
            }
        }
    }
    return false;
}
