/*
 * Holds the command line's fixed texts: a short usage note and the full help.
 */
#include "command_line.h"

namespace morvik::cli {

// A const array at namespace scope is private to its file unless an earlier declaration makes it
// extern, so the header has to be included before these definitions for other files to link to
// them.
const char kUsage[] =
    "Usage: morvik-cli new  [-n COUNT] [-f FORM] [--time-ordered] [--crlf | --lf]\n"
    "       morvik-cli read [-f FORM] [--lines] [--crlf | --lf] [FILE ...]\n"
    "Try 'morvik-cli --help' for more.\n";

// The literals join into one string, so each line needs its own \n. The first two lines repeat
// those of kUsage and have to change with them. Defaults, form names and exit statuses are plain
// text here, tied to no constant, so a change to them in the program must be made here by hand.
const char kHelp[] =
    "Usage: morvik-cli new  [-n COUNT] [-f FORM] [--time-ordered] [--crlf | --lf]\n"
    "       morvik-cli read [-f FORM] [--lines] [--crlf | --lf] [FILE ...]\n"
    "\n"
    "Writes GUIDs as source text, and reads GUIDs back out of source text, as Morvik does.\n"
    "\n"
    "new   writes COUNT (default 1) fresh GUIDs in FORM (default registry).\n"
    "read  reads each FILE (standard input when there is none, or for '-') as one text and\n"
    "      writes the GUID in it in FORM, by default in the form Morvik would check for it.\n"
    "\n"
    "  -n, --count COUNT   how many GUIDs 'new' writes\n"
    "  -f, --form FORM     1 or olecreate, 2 or define, 3 or struct, 4 or registry, or plain\n"
    "                      (the 36-character text without braces, lower case)\n"
    "      --time-ordered  version-7 GUIDs: Unix milliseconds first, then random bits;\n"
    "                      each one greater than the one before\n"
    "      --lines         'read' reads every line as a text of its own\n"
    "      --crlf, --lf    line breaks to write (the last one given counts); the default is\n"
    "                      the system's\n"
    "  -h, --help          this help\n"
    "      --version       the version\n"
    "\n"
    "Each text ends with a line break; an empty line stands between two texts when either is\n"
    "of forms 1 to 3.\n"
    "Exit status: 0 when all went well, 1 when a text had no GUID or a file or a write\n"
    "failed (the rest is still done), 2 for a wrong command line.\n";

}  // namespace morvik::cli
