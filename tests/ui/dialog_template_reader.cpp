/*
 * Decodes a dialog template by moving one cursor through its bytes: header, optional font, then
 * the items. The fields have variable lengths, so each read must happen in the layout's order, as
 * its position depends on those before it. Running out of bytes sets a flag that stays set, which
 * lets the parser read on and check at the end.
 */
#include "dialog_template_reader.h"

#include <cstring>

namespace morvik_ui {
namespace {

class ByteReader {
  public:
    ByteReader(const void* bytes, std::size_t size)
        : m_bytes(static_cast<const unsigned char*>(bytes)), m_size(size) {}

    bool failed() const { return m_failed; }

    template <class T>
    T Read() {
        T value{};
        // A value that doesn't fit whole comes back as zero and leaves the cursor where it was.
        if (m_offset + sizeof(T) > m_size) {
            m_failed = true;
            return value;
        }
        std::memcpy(&value, m_bytes + m_offset, sizeof(T));
        m_offset += sizeof(T);
        return value;
    }

    std::wstring ReadString() {
        std::wstring text;
        // Ends at the terminating zero, which is consumed, or at the first failed read, so
        // unterminated text can't loop forever.
        for (WORD c = Read<WORD>(); !m_failed && c != 0; c = Read<WORD>()) {
            text.push_back(static_cast<wchar_t>(c));
        }
        return text;
    }

    NameOrOrdinal ReadNameOrOrdinal() {
        NameOrOrdinal field;
        const std::size_t start = m_offset;
        const WORD first = Read<WORD>();
        if (first == 0xFFFF) {
            field.isOrdinal = true;
            field.ordinal = Read<WORD>();
        } else if (first != 0) {
            // The first word was already a character of the string, so step back and read it again
            // as part of the name.
            m_offset = start;
            field.name = ReadString();
        }
        return field;
    }

    // Items start on a DWORD boundary from the start of the template.
    void AlignToDword() { m_offset = (m_offset + 3) & ~static_cast<std::size_t>(3); }

    void Skip(std::size_t count) {
        // The cursor moves even past the end; the flag is what marks the result as unusable.
        if (m_offset + count > m_size) m_failed = true;
        m_offset += count;
    }

  private:
    const unsigned char* m_bytes;
    std::size_t m_size;
    std::size_t m_offset = 0;
    bool m_failed = false;
};

}  // namespace

bool ReadDialogTemplateEx(const void* bytes, std::size_t size, DialogTemplate& dialog,
                          std::string& error) {
    ByteReader reader(bytes, size);
    dialog = DialogTemplate();
    dialog.version = reader.Read<WORD>();
    dialog.signature = reader.Read<WORD>();
    // Input too short for these two words reads as zeros, so an empty buffer is reported here and
    // not as ending early.
    if (dialog.version != 1 || dialog.signature != 0xFFFF) {
        error = "not an extended dialog template";
        return false;
    }
    dialog.helpId = reader.Read<DWORD>();
    dialog.exStyle = reader.Read<DWORD>();
    dialog.style = reader.Read<DWORD>();
    dialog.itemCount = reader.Read<WORD>();
    dialog.x = reader.Read<short>();
    dialog.y = reader.Read<short>();
    dialog.cx = reader.Read<short>();
    dialog.cy = reader.Read<short>();
    dialog.menu = reader.ReadNameOrOrdinal();
    dialog.windowClass = reader.ReadNameOrOrdinal();
    dialog.title = reader.ReadString();
    // Without DS_SETFONT these fields are absent, and reading them would eat into the first item.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = reader.Read<WORD>();
        dialog.weight = reader.Read<WORD>();
        dialog.italic = reader.Read<BYTE>();
        dialog.charset = reader.Read<BYTE>();
        dialog.typeface = reader.ReadString();
    }
    for (WORD i = 0; i < dialog.itemCount && !reader.failed(); ++i) {
        // An item ending at offset 70 is followed by one at 72; an offset of 72 stays.
        reader.AlignToDword();
        DialogItem item;
        item.helpId = reader.Read<DWORD>();
        item.exStyle = reader.Read<DWORD>();
        item.style = reader.Read<DWORD>();
        item.x = reader.Read<short>();
        item.y = reader.Read<short>();
        item.cx = reader.Read<short>();
        item.cy = reader.Read<short>();
        item.id = reader.Read<DWORD>();
        item.windowClass = reader.ReadNameOrOrdinal();
        item.title = reader.ReadNameOrOrdinal();
        item.extraCount = reader.Read<WORD>();
        reader.Skip(item.extraCount);
        dialog.items.push_back(item);
    }
    // Items read so far, the last perhaps partly zero, remain in the output on this failure.
    if (reader.failed()) {
        error = "the template ends early";
        return false;
    }
    return true;
}

}  // namespace morvik_ui
