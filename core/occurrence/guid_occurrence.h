// What the finder reports of each GUID it finds, and the words for what a name says of it: the
// types that the finder, the name rule and find's consumers share. They live below all three, so
// that each includes only what it needs of the others.
#pragma once

#include <cstdint>
#include <string>

#include "forms/guid_forms.h"

namespace morvik {

enum class GuidConvention { kText, kList, kOle };

// What a declaration says a GUID identifies (IDL interface, coclass, library, dispinterface; C#
// interface and class). A name's own prefix (IID_, CLSID_, ...) says it too; see the name rule.
enum class DeclaredKind : std::uint8_t { kNone, kIid, kClsid, kLibid, kDiid };

// Where a name comes from. A file's path is no text the finder sees: the one who knows the file's
// path (find's searcher) turns a name of the last two kinds into what is shown, the file's stem.
enum class NameSource : std::uint8_t {
    kWritten,     // the name as written in the text
    kThisFile,    // the file being read (a project file's own GUID); `name` is empty
    kPathInText,  // the file at the path `name`, as written, from the folder of the file read
};

// How firmly a name binds its GUID. A GUID that a firmer name binds is that name's, and the looser
// names spell it: a firmware declaration (a .dec's or an .inf's, which the package and its modules
// are built from) over a definition in code, a definition over a value macro (#define NAME value).
enum class NameStanding : std::uint8_t { kMacro, kDefinition, kDeclaration };

// "text", "list" or "ole": the convention's name in find's JSON and in the tests' dumps.
const char* GuidConventionName(GuidConvention convention);

// One GUID found. Where it is: the "{" of a braced text, else its first digit; the first byte of a
// list's first value.
struct GuidOccurrence {
    GUID guid = {};
    GuidConvention convention = GuidConvention::kText;
    std::uint64_t offset = 0;  // bytes from the start of the text, 0-based
    std::uint64_t line = 0;    // from 1, counting LF
    std::uint64_t column = 0;  // bytes from 1 (a CR counts as a byte)
    std::string name;          // as written; empty when none
    DeclaredKind kind = DeclaredKind::kNone;
    // The name is declared static (C, C++, firmware's STATIC): a name of its file only.
    bool fileLocal = false;
    NameStanding standing = NameStanding::kDefinition;
    NameSource nameSource = NameSource::kWritten;
    // For a name that is a file (nameSource other than kWritten): the file, its path resolved as
    // the searcher names files, once the searcher has set it. Two such names are one name only
    // when their scopes are equal, whatever their stems.
    std::string nameScope;
};

}  // namespace morvik
