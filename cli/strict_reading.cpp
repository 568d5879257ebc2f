#include "strict_reading.h"

#include <algorithm>

#include "finder/guid_text_match.h"

namespace morvik::cli {

namespace {

// A text that is one GUID and nothing else, "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}" or the same
// without braces, maybe with the CR of a CR LF line: the commonest line by far, read without the
// finder, exactly as the finder reads it.
bool ReadLoneGuid(std::string_view text, GUID& guid) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.size() == kBracedGuidTextLength) {
        if (text.front() != '{' || text.back() != '}') return false;
        text = text.substr(1, kPlainGuidTextLength);
    }
    return text.size() == kPlainGuidTextLength && ReadGuidDigits(text.data(), guid);
}

}  // namespace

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
        m_indexOf.clear();
        m_pendingClear = false;
    }
    for (GuidOccurrence& occurrence : m_found) {
        const auto [at, isNew] = m_indexOf.emplace(GuidToBytes(occurrence.guid), m_guids.size());
        if (isNew) {
            m_guids.push_back({occurrence.guid, std::move(occurrence.name)});
        } else if (m_guids[at->second].name.empty()) {
            m_guids[at->second].name = std::move(occurrence.name);
        }
    }
    m_found.clear();
}

}  // namespace morvik::cli
