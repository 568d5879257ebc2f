#include "strict_reading.h"

#include <algorithm>

namespace morvik::cli {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A text that is one GUID and nothing else, "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}" or the same
// without braces, maybe with the CR of a CR LF line: the commonest line by far, read without the
// finder, exactly as the finder reads it.
bool ReadLoneGuid(std::string_view text, GUID& guid) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}') return false;
        text = text.substr(1, 36);
    }
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
        text[23] != '-') {
        return false;
    }
    std::uint8_t bytes[16];
    std::size_t at = 0;
    for (std::uint8_t& byte : bytes) {
        if (text[at] == '-') ++at;
        const int high = HexValue(text[at]);
        const int low = HexValue(text[at + 1]);
        if (high < 0 || low < 0) return false;
        byte = static_cast<std::uint8_t>(high << 4 | low);
        at += 2;
    }
    guid.Data1 = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                 std::uint32_t{bytes[2]} << 8 | bytes[3];
    guid.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    guid.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
    std::copy(bytes + 8, bytes + 16, guid.Data4);
    return true;
}

}  // namespace

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

const std::vector<NamedGuid>& StrictTextReader::Whole(std::string_view text) {
    GUID guid;
    if (ReadLoneGuid(text, guid)) {
        m_guids.resize(1);
        m_guids[0].guid = guid;
        m_guids[0].name.clear();
        m_pendingClear = true;
        return m_guids;
    }
    Feed(text);
    return Finish();
}

void StrictTextReader::Feed(std::string_view piece) {
    m_finder.Feed(piece, m_found);
    Take();
}

const std::vector<NamedGuid>& StrictTextReader::Finish() {
    m_finder.Finish(m_found);
    Take();
    // Handed out now; cleared when the next text starts.
    m_pendingClear = true;
    return m_guids;
}

void StrictTextReader::Take() {
    if (m_pendingClear) {
        m_guids.clear();
        m_pendingClear = false;
    }
    for (GuidOccurrence& occurrence : m_found) {
        const auto same = std::find_if(m_guids.begin(), m_guids.end(), [&](const NamedGuid& known) {
            return known.guid == occurrence.guid;
        });
        if (same == m_guids.end()) {
            m_guids.push_back({occurrence.guid, std::move(occurrence.name)});
        } else if (same->name.empty()) {
            same->name = std::move(occurrence.name);
        }
    }
    m_found.clear();
}

}  // namespace morvik::cli
