/*
 * Turns the text of an allow list into typed lines and decides from them whether a clash is
 * accepted. ReadAllowLines cuts the text into lines, and ReadLine sorts each by which of its words
 * are GUIDs. Add stores them in m_lines and files their positions under a GUID, a name key or the
 * list of names that go together. The two Allows methods look lines up there and mark those that
 * speak of the clash as matched. Unmatched reads these marks, so it tells the truth only after
 * every clash has been asked about.
 */
#include "find/allow_list.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "finder/guid_finder.h"
#include "names/name_rule.h"

namespace morvik::cli {

namespace {

// "\r" counts as a blank, so a list with CRLF line ends reads like one with LF.
constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(kBlanks);
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        // The last word has no blank after it: find_first_of then gives npos, which min turns into
        // the length left.
        const std::size_t end = std::min(line.find_first_of(kBlanks), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

bool IsDigits(std::string_view text) {
    // An empty text is no number, though all_of alone would say yes. The cast is needed because
    // isdigit is undefined for a negative char.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// "PATH:LINE:COLUMN: {GUID} NAME", a place find prints under a group.
bool IsPlace(std::string_view line) {
    const std::size_t guid = line.find(": {");
    if (guid == std::string_view::npos) return false;
    const std::string_view before = line.substr(0, guid);
    // Read from the right, since a path may hold colons of its own. In "src/a.h:12:5: {", the text
    // before ": {" has its last colon at 10, with "5" after it; the search from 9 finds the colon
    // at 7, and "12" lies between.
    const std::size_t columnStart = before.rfind(':');
    if (columnStart == std::string_view::npos || !IsDigits(before.substr(columnStart + 1))) {
        return false;
    }
    // With the colon at 0, the subtraction wraps round and rfind searches the whole text; the test
    // columnStart > 0 below then refuses the line.
    const std::size_t lineStart = before.rfind(':', columnStart - 1);
    return columnStart > 0 && lineStart != std::string_view::npos &&
           IsDigits(before.substr(lineStart + 1, columnStart - lineStart - 1));
}

// The GUID a word is, when it is exactly one.
bool WordGuid(std::string_view word, GuidBytes& bytes) {
    const std::vector<GuidOccurrence> found = FindGuids(word);
    if (found.size() != 1) return false;
    bytes = GuidToBytes(found[0].guid);
    return true;
}

AllowLine ReadLine(std::string_view line) {
    AllowLine read;
    const std::vector<std::string_view> words = Words(line);
    std::vector<GuidBytes> guids(words.size());
    std::vector<bool> isGuid(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) isGuid[i] = WordGuid(words[i], guids[i]);
    const auto guidsFrom = [&](std::size_t first) {
        return std::all_of(isGuid.begin() + static_cast<std::ptrdiff_t>(first), isGuid.end(),
                           [](bool b) { return b; });
    };
    const auto namesFrom = [&](std::size_t first) {
        return std::none_of(isGuid.begin() + static_cast<std::ptrdiff_t>(first), isGuid.end(),
                            [](bool b) { return b; });
    };
    // More than one word is asked for first, because namesFrom(1) and guidsFrom(1) are both true
    // when nothing follows the first word.
    if (words.size() > 1 && isGuid[0] && namesFrom(1)) {
        read.kind = AllowLine::Kind::kGuidWithNames;
        read.guids.push_back(guids[0]);
        for (std::size_t i = 1; i < words.size(); ++i) {
            read.names.push_back(RuleName(words[i]));
        }
    } else if (words.size() > 1 && !isGuid[0] && guidsFrom(1)) {
        read.kind = AllowLine::Kind::kNameWithGuids;
        read.names.push_back(RuleName(words[0]));
        read.guids.assign(guids.begin() + 1, guids.end());
    } else if (words.size() == 1 && !isGuid[0] && line.find('=') != std::string_view::npos) {
        read.kind = AllowLine::Kind::kNamesTogether;
        // "A==B" gives A and B, as empty pieces are dropped. A lone "=" leaves no names, and such
        // a line allows nothing. Only a single word gets here, so the names must be joined without
        // blanks.
        for (std::string_view rest = line; !rest.empty();) {
            const std::size_t equals = std::min(rest.find('='), rest.size());
            if (equals > 0) read.names.push_back(RuleName(rest.substr(0, equals)));
            rest.remove_prefix(std::min(equals + 1, rest.size()));
        }
    } else {
        // A GUID, a name, or what none of the shapes above reads: its GUIDs, or it as a name.
        for (const GuidOccurrence& occurrence : FindGuids(line)) {
            read.guids.push_back(GuidToBytes(occurrence.guid));
        }
        // "{G} {H}" ends here as kGuid with both, each then free to have any name. A kName line
        // leaves with one name, which Add relies on when it takes names[0].
        read.kind = read.guids.empty() ? AllowLine::Kind::kName : AllowLine::Kind::kGuid;
        if (read.guids.empty()) read.names.push_back(RuleName(line));
    }
    return read;
}

bool Means(const std::vector<RuledName>& meant, const RuledName& name) {
    return std::any_of(meant.begin(), meant.end(),
                       [&](const RuledName& one) { return SameName(one, name); });
}

}  // namespace

std::vector<AllowLine> ReadAllowLines(std::string_view text) {
    std::vector<AllowLine> lines;
    // The count goes up in the loop header, so lines passed over by continue are counted too, and
    // the number is the one an editor shows.
    for (std::size_t number = 1; !text.empty(); ++number) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        // The comment is cut off before trimming, so that blanks in front of "#" go as well and a
        // line with only a comment becomes empty.
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty() || IsPlace(line)) continue;
        lines.push_back(ReadLine(line));
        lines.back().number = number;
    }
    return lines;
}

void Allowed::Add(const std::string& file, std::vector<AllowLine> lines) {
    for (AllowLine& line : lines) {
        // The position this line will have once pushed below. Positions are kept rather than
        // pointers, because m_lines may move its elements as it grows, also when a further file is
        // added.
        const std::size_t index = m_lines.size();
        switch (line.kind) {
            case AllowLine::Kind::kGuid:
                for (const GuidBytes& guid : line.guids) m_linesOfGuid[guid].push_back(index);
                break;
            case AllowLine::Kind::kGuidWithNames:
                m_linesOfGuid[line.guids[0]].push_back(index);
                break;
            case AllowLine::Kind::kName:
            case AllowLine::Kind::kNameWithGuids:
                // Filed by key alone, so names that differ only in kind share an entry;
                // AllowsConflict tells them apart.
                m_linesOfName[line.names[0].key].push_back(index);
                break;
            case AllowLine::Kind::kNamesTogether:
                m_namesTogether.push_back(index);
                break;
        }
        // Comes after the switch, which still reads the line that is moved away here.
        m_lines.push_back({file, std::move(line)});
    }
}

bool Allowed::AllowsDuplicate(const GuidBytes& guid, const std::vector<RuledName>& names) {
    bool allowed = false;
    std::vector<RuledName> namesMeant;
    const auto lines = m_linesOfGuid.find(guid);
    if (lines != m_linesOfGuid.end()) {
        for (const std::size_t index : lines->second) {
            Line& line = m_lines[index];
            // Marked even if the clash is refused in the end: a line whose names no longer cover
            // the group is not also reported as matching none.
            line.matched = true;
            if (line.line.kind == AllowLine::Kind::kGuid) allowed = true;
            // Names add up over all lines of the GUID: "{G} A" and "{G} B" together allow G under
            // A and B, but not under A, B and C.
            namesMeant.insert(namesMeant.end(), line.line.names.begin(), line.line.names.end());
        }
    }
    const auto allMeantIn = [&](const std::vector<RuledName>& meant) {
        return !meant.empty() && std::all_of(names.begin(), names.end(),
                                             [&](const RuledName& n) { return Means(meant, n); });
    };
    if (allMeantIn(namesMeant)) allowed = true;
    for (const std::size_t index : m_namesTogether) {
        Line& line = m_lines[index];
        // Unlike a GUID's line, this one counts as matched only when it covers every name of the
        // clash. The loop runs on after a hit so that other covering lines are marked too.
        if (allMeantIn(line.line.names)) line.matched = allowed = true;
    }
    return allowed;
}

bool Allowed::AllowsConflict(const std::vector<RuledName>& names,
                             const std::unordered_set<GuidBytes, GuidBytesHash>& guids) {
    // `names` must not be empty. Only the first one's key is looked up, so all of them are
    // expected to share it.
    const auto lines = m_linesOfName.find(names.front().key);
    if (lines == m_linesOfName.end()) return false;
    bool allowed = false;
    std::set<GuidBytes> guidsMeant;
    for (const std::size_t index : lines->second) {
        Line& line = m_lines[index];
        if (!Means(names, line.line.names[0])) continue;  // another kind's
        line.matched = true;
        if (line.line.kind == AllowLine::Kind::kName) allowed = true;
        guidsMeant.insert(line.line.guids.begin(), line.line.guids.end());
    }
    // As with duplicates, the GUIDs of several lines add up, and a clash with fewer GUIDs than
    // listed passes; one GUID outside the list refuses it.
    return allowed ||
           (!guidsMeant.empty() && std::all_of(guids.begin(), guids.end(), [&](const GuidBytes& g) {
               return guidsMeant.count(g) > 0;
           }));
}

std::vector<std::string> Allowed::Unmatched(bool duplicates) const {
    std::vector<std::string> messages;
    for (const Line& line : m_lines) {
        const AllowLine::Kind kind = line.line.kind;
        // Lines of names that go together count as a GUID's, since only AllowsDuplicate looks at
        // them. Lines of the other check are left out: nothing could have marked them in this run.
        const bool ofGuid = kind == AllowLine::Kind::kGuid ||
                            kind == AllowLine::Kind::kGuidWithNames ||
                            kind == AllowLine::Kind::kNamesTogether;
        if (line.matched || ofGuid != duplicates) continue;
        messages.push_back(line.file + ":" + std::to_string(line.line.number) +
                           ": matches no group");
    }
    return messages;
}

}  // namespace morvik::cli
