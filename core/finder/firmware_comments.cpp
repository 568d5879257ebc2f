#include "finder/firmware_comments.h"

#include "finder/byte_classes.h"

namespace morvik {

namespace {

// What a comment keeps: what bounds or makes a text GUID, and what counts lines.
bool KeptInComment(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return IsIdentifierByte(byte) || IsBlankByte(byte) || c == '-' || c == '{' || c == '}';
}

}  // namespace

void FirmwareCommentBlanker::Blank(std::string_view piece, std::string& out) {
    out.assign(piece.data(), piece.size());
    for (char& c : out) {
        if (c == '\n') {
            m_inComment = false;
            m_inString = false;
        } else if (m_inComment) {
            if (!KeptInComment(c)) c = ' ';
        } else if (c == '"') {
            m_inString = !m_inString;
        } else if (c == '#' && !m_inString) {
            m_inComment = true;  // the "#" stays: the [Defines] reading ends a value at it
        }
    }
}

void FirmwareCommentBlanker::Reset() {
    m_inComment = false;
    m_inString = false;
}

}  // namespace morvik
