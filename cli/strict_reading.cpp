#include "strict_reading.h"

#include <algorithm>

#include "finder/guid_text_match.h"
#include "names/file_names.h"

namespace morvik::cli {

namespace {

constexpr std::size_t kHexFormLength = 32;
// Room for the hex form with a few blanks and a line break around it. A longer text is never read
// as the hex form, whether it comes whole or in pieces, so that both ways give the same result.
constexpr std::size_t kShortTextLimit = 256;

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view WithoutBlanksAround(std::string_view text) {
    while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankByte(text.back())) text.remove_suffix(1);
    return text;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A text that is the hex form and nothing else, blanks around it aside: 32 hex digits, any case.
bool ReadLoneHexForm(std::string_view text, GUID& guid) {
    text = WithoutBlanksAround(text);
    if (text.size() != kHexFormLength) return false;
    GuidBytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigitValue(text[2 * i]);
        const int low = HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    guid = GuidFromBytes(bytes);
    return true;
}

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
    const bool shortText = text.size() <= kShortTextLimit;
    if (ReadLoneGuid(text, guid) || (shortText && ReadLoneHexForm(text, guid))) {
        // The one GUID in the place of the last text's first, its name's room kept: read --lines
        // reads millions of such lines.
        if (!m_indexOf.empty()) m_indexOf.clear();
        if (!m_furtherNames.empty()) m_furtherNames.clear();
        m_guids.resize(1);
        m_guids[0].guid = guid;
        m_guids[0].name.clear();
        m_guids[0].repeatsGuid = false;
        m_pendingClear = true;
        return m_guids;
    }
    Feed(text);
    return Finish();
}

void StrictTextReader::Feed(std::string_view piece) {
    if (!m_tooLongForHex) {
        if (m_shortText.size() + piece.size() > kShortTextLimit) {
            m_tooLongForHex = true;
            m_shortText.clear();
        } else {
            m_shortText.append(piece);
        }
    }
    m_finder.Feed(piece, m_found);
    Take();
}

const std::vector<NamedGuid>& StrictTextReader::Finish() {
    m_finder.Finish(m_found);
    Take();
    GUID guid;
    if (m_guids.empty() && !m_tooLongForHex && ReadLoneHexForm(m_shortText, guid)) {
        m_guids.push_back({guid, {}, false});
    }
    m_shortText.clear();
    m_tooLongForHex = false;
    // Handed out now; cleared when the next text starts.
    m_pendingClear = true;
    return m_guids;
}

void StrictTextReader::StartAfresh() {
    m_guids.clear();
    if (!m_indexOf.empty()) m_indexOf.clear();
    if (!m_furtherNames.empty()) m_furtherNames.clear();
    m_pendingClear = false;
}

void StrictTextReader::Take() {
    if (m_pendingClear) StartAfresh();
    for (GuidOccurrence& occurrence : m_found) {
        // A project file a solution points to is written by its stem, a name a symbol can have.
        if (occurrence.nameSource == NameSource::kPathInText) {
            occurrence.name = std::string(PathStem(occurrence.name));
        }
        const GuidBytes bytes = GuidToBytes(occurrence.guid);
        const auto [at, isNew] = m_indexOf.emplace(bytes, m_guids.size());
        if (isNew) {
            m_guids.push_back({occurrence.guid, std::move(occurrence.name), false});
            continue;
        }
        std::string& firstName = m_guids[at->second].name;
        if (occurrence.name.empty() || occurrence.name == firstName) continue;
        if (firstName.empty()) {
            firstName = std::move(occurrence.name);
        } else if (m_furtherNames.emplace(bytes, occurrence.name).second) {
            m_guids.push_back({occurrence.guid, std::move(occurrence.name), true});
        }
    }
    m_found.clear();
}

}  // namespace morvik::cli
