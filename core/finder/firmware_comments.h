// Firmware description files (.inf, .dec, .dsc, .fdf) comment with "#" to the end of the line,
// outside a "..." string, and know nothing of C's comments or character literals: "/*" or an
// apostrophe in one of their comments is no C. The finder reads them with its C lexer, so their
// comments are handed on with every byte after the "#" that C could read as punctuation made a
// blank, byte for byte: lines, columns and the text GUIDs in comments stay as they are (what
// bounds a text GUID, letters, digits, "_" and "-", stays, and so do braces), while a value list
// or an assignment commented out is none.
#pragma once

#include <string>
#include <string_view>

namespace morvik {

class FirmwareCommentBlanker {
  public:
    // `out` becomes `piece` with its comments blanked; pieces may split the text anywhere.
    void Blank(std::string_view piece, std::string& out);
    // A new text starts.
    void Reset();

  private:
    bool m_inComment = false;
    bool m_inString = false;
};

}  // namespace morvik
