#include "finder/guid_finder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "finder/byte_scan.h"
#include "finder/firmware_comments.h"
#include "finder/flat_queue.h"
#include "finder/guid_conventions.h"
#include "finder/guid_sink.h"
#include "finder/guid_text_match.h"
#include "finder/source_lexer.h"
#include "names/file_names.h"

// The text is scanned in two passes per block of 64 KB, each block in the cache: the text GUIDs
// first (a search for their dashes), then the source lexer, which stops at each of them. A piece
// is scanned up to kReach bytes before its end, where everything the passes decide is known; those
// last bytes wait in the carry for the next piece, where the two are scanned together.
//
// The conventions report byte offsets; lines are counted once, forward, up to each occurrence as it
// is released (in order) and to the end of each buffer, and the occurrence gets its line and
// column then. Where an occurrence or a convention reading is held back past the end of a buffer,
// the starts of the lines from it on are kept, since the bytes before the next buffer are gone.
namespace morvik {

namespace {

constexpr std::size_t kReach = kScanReach > kGuidTextReach ? kScanReach : kGuidTextReach;
static_assert(kReach <= kFeedLastPadding);
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kCarryCapacity = 4 * kReach;
// The most lines kept for what is held back: a convention still reading after them gives up (a
// list spread over more lines is none), so that memory stays bounded whatever the text.
constexpr std::size_t kMaxHeldLines = 65536;

}  // namespace

class GuidFinder::Reading final : public GuidSink {
  public:
    Reading() : m_conventions(*this), m_lexer(m_conventions, *this) { m_lines.push_back({0, 1}); }

    void Feed(std::string_view piece, std::vector<GuidOccurrence>& found);
    void Finish(std::vector<GuidOccurrence>& found);
    void FeedLast(char* piece, std::size_t size, std::vector<GuidOccurrence>& found);

    void AddText(std::uint64_t offset, const GUID& guid) override;
    void AddList(GuidOccurrence&& occurrence) override;
    void NameText(std::uint64_t offset, const DeclaredName& name) override;
    std::vector<GuidOccurrence> ReadNestedCode(std::string_view code) override {
        return FindGuids(code);
    }
    void SetFileKind(FileKind kind) { m_kind = kind; }
    void SetFile(std::string_view path) {
        m_kind = FileKindOf(path);
        m_path.assign(path.data(), path.size());
    }

  private:
    struct LineStart {
        std::uint64_t offset;
        std::uint64_t line;
    };

    std::size_t Scan(const char* data, std::size_t size, bool final);
    // Counts the lines of the buffer up to `offset`, keeping the starts of those from `keepFrom`
    // on.
    void CountLinesTo(std::uint64_t offset, std::uint64_t keepFrom);
    // The first byte that an occurrence not yet released, or a convention reading, stands at or
    // after; `held` where none does before it.
    std::uint64_t KeepFrom(std::uint64_t held) const;
    void Release(std::uint64_t before);
    void Reset();

    GuidConventions m_conventions;
    SourceLexer m_lexer;
    FileKind m_kind = FileKind::kSource;
    std::string m_path;  // empty when not told
    // A firmware file's text, its comments blanked for the C lexer.
    FirmwareCommentBlanker m_firmwareComments;
    std::string m_blanked;
    bool m_textStarted = false;
    // The two bytes before the next to scan (-1 before the text's start), and its offset.
    int m_before[2] = {-1, -1};
    std::uint64_t m_scanned = 0;
    std::vector<GuidTextMatch> m_texts;
    // Occurrences found but maybe not yet complete, in the order of their offsets.
    FlatQueue<GuidOccurrence> m_pending;
    std::vector<GuidOccurrence>* m_found = nullptr;

    char m_carry[kCarryCapacity + kReach] = {};
    std::size_t m_carrySize = 0;

    // The buffer being scanned, and the offset of its first byte: every byte before it is scanned.
    const char* m_data = nullptr;
    std::uint64_t m_dataOffset = 0;
    // Lines counted up to m_counted: the starts of the lines kept, the last the line of
    // m_counted; never empty.
    std::uint64_t m_counted = 0;
    FlatQueue<LineStart> m_lines;
};

void GuidFinder::Reading::Feed(std::string_view piece, std::vector<GuidOccurrence>& found) {
    m_found = &found;
    if (m_kind == FileKind::kFirmware) {
        m_firmwareComments.Blank(piece, m_blanked);
        piece = m_blanked;
    }
    while (!piece.empty()) {
        if (m_carrySize == 0) {
            const std::size_t scanned = Scan(piece.data(), piece.size(), false);
            piece.remove_prefix(scanned);
            std::memcpy(m_carry, piece.data(), piece.size());
            m_carrySize = piece.size();
            break;
        }
        // The carry's bytes and the piece's first ones, scanned together until the scan has
        // left the carry.
        const std::size_t held = m_carrySize;
        const std::size_t taken = std::min(piece.size(), kCarryCapacity - held);
        std::memcpy(m_carry + held, piece.data(), taken);
        const std::size_t scanned = Scan(m_carry, held + taken, false);
        if (scanned >= held) {
            piece.remove_prefix(scanned - held);
            m_carrySize = 0;
        } else {
            piece.remove_prefix(taken);
            m_carrySize = held + taken - scanned;
            std::memmove(m_carry, m_carry + scanned, m_carrySize);
        }
    }
}

void GuidFinder::Reading::Finish(std::vector<GuidOccurrence>& found) {
    m_found = &found;
    // Zeros after the text's last bytes, which the passes may read ahead into: a zero ends a
    // token or a text GUID as the end of the text does.
    std::memset(m_carry + m_carrySize, 0, sizeof m_carry - m_carrySize);
    Scan(m_carry, m_carrySize, true);
    m_lexer.Finish();
    Release(UINT64_MAX);
    Reset();
}

void GuidFinder::Reading::FeedLast(char* piece, std::size_t size,
                                   std::vector<GuidOccurrence>& found) {
    // Read where it stands only when nothing of the text is held in the carry, and the text is
    // the piece's own bytes (a firmware file's is a copy with its comments blanked).
    if (m_carrySize != 0 || m_scanned != 0 || m_kind == FileKind::kFirmware) {
        Feed(std::string_view(piece, size), found);
        Finish(found);
        return;
    }
    m_found = &found;
    // Zeros after the text's last bytes, as Finish puts after the carry's.
    std::memset(piece + size, 0, kReach);
    Scan(piece, size, true);
    m_lexer.Finish();
    Release(UINT64_MAX);
    Reset();
}

std::size_t GuidFinder::Reading::Scan(const char* data, std::size_t size, bool final) {
    if (!m_textStarted) {
        m_textStarted = true;
        m_conventions.OnTextStart(m_kind);
    }
    m_data = data;
    m_dataOffset = m_scanned;
    const ScanBuffer buffer = {data, size, m_dataOffset, {m_before[0], m_before[1]}};
    const SearchedBytes searched = {data, size, {m_before[0], m_before[1]}};
    const std::size_t stop = final ? size : (size > kReach ? size - kReach : 0);
    std::size_t at = 0;
    while (at < stop) {
        const std::size_t blockEnd = std::min(at + kBlockSize, stop);
        m_texts.clear();
        FindGuidTexts(searched, at, blockEnd, m_texts);
        at = m_lexer.Scan(buffer, at, blockEnd, m_texts);
        Release(m_conventions.HeldFrom(m_lexer.HeldFrom()));
    }
    m_lexer.LeaveBuffer(final);
    // The buffer goes away: the starts of the lines that what is held back may still need are
    // kept. At the text's end, with nothing held back, no line after the last occurrence is
    // wanted.
    const std::uint64_t keepFrom = KeepFrom(m_conventions.HeldFrom(m_lexer.HeldFrom()));
    if (!final || keepFrom < m_dataOffset + at) {
        CountLinesTo(m_dataOffset + at, keepFrom);
        if (m_lines.size() > kMaxHeldLines) m_conventions.Reset();
    }
    if (at >= 2) {
        m_before[1] = static_cast<unsigned char>(data[at - 2]);
    } else if (at == 1) {
        m_before[1] = m_before[0];
    }
    if (at >= 1) m_before[0] = static_cast<unsigned char>(data[at - 1]);
    m_scanned += at;
    return at;
}

void GuidFinder::Reading::CountLinesTo(std::uint64_t offset, std::uint64_t keepFrom) {
    const auto byteAt = [this](std::uint64_t at) { return m_data + (at - m_dataOffset); };
    // Before keepFrom the lines are only counted, sixteen or thirty-two bytes at a time.
    if (keepFrom > m_counted) {
        const std::uint64_t countEnd = std::min(offset, keepFrom);
        const char* last = nullptr;
        const std::uint64_t breaks = CountLineBreaks(byteAt(m_counted), byteAt(countEnd), last);
        if (breaks != 0) {
            const std::uint64_t line = m_lines.back().line + breaks;
            m_lines.clear();
            m_lines.push_back({m_dataOffset + static_cast<std::uint64_t>(last - m_data) + 1, line});
        }
        m_counted = countEnd;
    }
    const char* p = byteAt(m_counted);
    const char* const end = byteAt(offset);
    while (p < end) {
        const char* const lineBreak =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!lineBreak) break;
        p = lineBreak + 1;
        m_lines.push_back(
            {m_dataOffset + static_cast<std::uint64_t>(p - m_data), m_lines.back().line + 1});
    }
    if (offset > m_counted) m_counted = offset;
}

std::uint64_t GuidFinder::Reading::KeepFrom(std::uint64_t held) const {
    return m_pending.empty() ? held : std::min(held, m_pending.front().offset);
}

void GuidFinder::Reading::AddText(std::uint64_t offset, const GUID& guid) {
    GuidOccurrence occurrence;
    occurrence.guid = guid;
    occurrence.convention = GuidConvention::kText;
    occurrence.offset = offset;
    m_pending.push_back(std::move(occurrence));
}

void GuidFinder::Reading::AddList(GuidOccurrence&& occurrence) {
    // After the text GUIDs in comments before its first value, before those after it.
    auto at = m_pending.end();
    while (at != m_pending.begin() && std::prev(at)->offset > occurrence.offset) --at;
    m_pending.insert(at, std::move(occurrence));
}

void GuidFinder::Reading::NameText(std::uint64_t offset, const DeclaredName& name) {
    const auto at = std::lower_bound(
        m_pending.begin(), m_pending.end(), offset,
        [](const GuidOccurrence& occurrence, std::uint64_t o) { return occurrence.offset < o; });
    if (at == m_pending.end() || at->offset != offset) return;
    at->name.assign(name.name.data(), name.name.size());
    at->kind = name.kind;
    at->fileLocal = name.scope.fileLocal;
    at->standing = name.scope.standing;
    at->nameSource = name.source;
}

void GuidFinder::Reading::Release(std::uint64_t before) {
    while (!m_pending.empty() && m_pending.front().offset < before) {
        GuidOccurrence& occurrence = m_pending.front();
        // Releases come in the order of the text: the lines before this one are done with. One
        // in the buffer being scanned has its line counted to it now.
        if (occurrence.offset >= m_counted) CountLinesTo(occurrence.offset, occurrence.offset);
        while (m_lines.size() > 1 && m_lines[1].offset <= occurrence.offset) m_lines.pop_front();
        occurrence.line = m_lines.front().line;
        occurrence.column = occurrence.offset - m_lines.front().offset + 1;
        // What a firmware description file names, it declares: the build takes its GUIDs from it.
        if (m_kind == FileKind::kFirmware && occurrence.standing == NameStanding::kDefinition) {
            occurrence.standing = NameStanding::kDeclaration;
        }
        if (occurrence.nameSource != NameSource::kWritten && !m_path.empty()) {
            NameByFile(m_path, occurrence);
        }
        m_found->push_back(std::move(occurrence));
        m_pending.pop_front();
    }
    // Nor are those before what is still held.
    const std::uint64_t keepFrom = KeepFrom(before);
    while (m_lines.size() > 1 && m_lines[1].offset <= keepFrom) m_lines.pop_front();
}

void GuidFinder::Reading::Reset() {
    m_conventions.Reset();
    m_lexer.Reset();
    m_kind = FileKind::kSource;
    m_path.clear();
    m_firmwareComments.Reset();
    m_textStarted = false;
    m_before[0] = -1;
    m_before[1] = -1;
    m_scanned = 0;
    m_pending.clear();
    m_carrySize = 0;
    m_data = nullptr;
    m_dataOffset = 0;
    m_counted = 0;
    m_lines.clear();
    m_lines.push_back({0, 1});
}

GuidFinder::GuidFinder() : m_reading(new Reading) {}

GuidFinder::~GuidFinder() = default;
GuidFinder::GuidFinder(GuidFinder&&) noexcept = default;
GuidFinder& GuidFinder::operator=(GuidFinder&&) noexcept = default;

void GuidFinder::SetFileKind(FileKind kind) {
    m_reading->SetFileKind(kind);
}

void GuidFinder::SetFile(std::string_view path) {
    m_reading->SetFile(path);
}

void GuidFinder::Feed(std::string_view piece, std::vector<GuidOccurrence>& found) {
    m_reading->Feed(piece, found);
}

void GuidFinder::Finish(std::vector<GuidOccurrence>& found) {
    m_reading->Finish(found);
}

void GuidFinder::FeedLast(char* piece, std::size_t size, std::vector<GuidOccurrence>& found) {
    m_reading->FeedLast(piece, size, found);
}

std::vector<GuidOccurrence> FindGuids(std::string_view text, FileKind kind) {
    std::vector<GuidOccurrence> found;
    GuidFinder finder;
    finder.SetFileKind(kind);
    finder.Feed(text, found);
    finder.Finish(found);
    return found;
}

}  // namespace morvik
