// Finds every GUID in a source text, in every convention real code writes one, with the name it
// is bound to, so that clashes can be found: one GUID under two names, one name with two GUIDs.
//
// Strict: a GUID is reported only where the text says it is one.
// - kText: 8-4-4-4-12 hex digits standing on their own, in braces or not, wherever they stand:
//   code, string literals, comments (see guid_text_match.h).
// - kList: eleven C integer literals that fit their fields (32, 16, 16 and eight times 8 bits), as
//   the last eleven arguments of a macro whose name holds GUID, UUID or OLECREATE in any case (the
//   arguments before them names, strings or Morvik's markers), as a brace initializer
//   { l, w1, w2, { b1, ..., b8 } }, or as the whole body of #define NAME l, w1, ..., b8.
//   Comments count as blanks between the values; a commented-out list is none, nor is one in a
//   string or character literal. The code is read as C, C++ and C# read it: escapes, C++'s raw
//   strings R"delim(...)delim" (any prefix) and digit separators (1'000), C#'s verbatim @"..."
//   and raw """...""" strings, escaped line breaks.
// - kOle: DEFINE_OLEGUID(NAME, l, w1, w2), whose last eight bytes are C0 00 00 00 00 00 00 46.
//
// Names, as written: a list macro's identifier argument (the first for an OLECREATE macro, the last
// before the values for any other), the declarator before the "=" of a brace initializer, a
// #define's NAME; for a text GUID the type that MIDL_INTERFACE("..."), DECLSPEC_UUID("...") or
// __declspec(uuid("...")) declares, DEFINE_GUIDSTRUCT("...", NAME)'s NAME, the interface, coclass,
// dispinterface, library, class, struct or enum that an IDL uuid(...) or a C# [Guid("...")]
// attribute stands on, and the project file a solution's project line points to. In files of some
// kinds (file_kind.h): a firmware [Defines] section's BASE_NAME, PACKAGE_NAME or PLATFORM_NAME for
// its FILE_GUID, PACKAGE_GUID or PLATFORM_GUID; a project file's <ProjectGuid> is named by that
// file; a .slnx <Project Path="..." Id="..."> by the file at Path; a WiX element's Guid attribute
// by its Id. Empty elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "finder/file_kind.h"
#include "occurrence/guid_occurrence.h"

namespace morvik {

// The bytes after a last piece that GuidFinder::FeedLast may overwrite.
constexpr std::size_t kFeedLastPadding = 64;

// Reads a text handed over in pieces, in order, exactly as it reads the whole (pieces may split it
// anywhere), in bounded memory whatever the text's size.
class GuidFinder {
  public:
    GuidFinder();
    ~GuidFinder();
    GuidFinder(GuidFinder&&) noexcept;
    GuidFinder& operator=(GuidFinder&&) noexcept;

    // The kind of the text fed next, until Finish (a new text is kSource until told otherwise).
    void SetFileKind(FileKind kind);
    // The text fed next, until Finish, is the file at `path` (as the walk names it): its kind is
    // told by the path, and a name that is a file (a project's own GUID, a solution's project) is
    // given as the file's stem, its path the name's scope (names/file_names.h). Without a path,
    // such a name stays as the text wrote it.
    void SetFile(std::string_view path);
    // Appends the occurrences that are complete to `found`, in the order of their position.
    void Feed(std::string_view piece, std::vector<GuidOccurrence>& found);
    // The text ends here: appends the rest. The finder then starts over with a new text.
    void Finish(std::vector<GuidOccurrence>& found);
    // Feed, then Finish: the piece is the text's last. Its buffer holds kFeedLastPadding bytes
    // after it that the finder may overwrite, so that a whole text in one piece is read where it
    // stands, with nothing kept back for a piece to come.
    void FeedLast(char* piece, std::size_t size, std::vector<GuidOccurrence>& found);

  private:
    class Reading;
    std::unique_ptr<Reading> m_reading;
};

// Every occurrence in a whole text, in the order of their position.
std::vector<GuidOccurrence> FindGuids(std::string_view text, FileKind kind = FileKind::kSource);

}  // namespace morvik
