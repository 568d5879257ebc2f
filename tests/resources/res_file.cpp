/*
 * Walks the bytes of a .res file once, front to back, and turns each record into a Resource.
 * ReadResFile drives a ByteReader whose offset carries the position from record to record; a
 * successful read moves it on, so the calls must follow the field order of the format. The first
 * read that fails or header size that disagrees ends the parse with a message giving the record's
 * start, and resources appended before it stay in the list. The comparisons give ids an order, so
 * they can be map keys.
 */
#include "res_file.h"

#include <cstddef>
#include <tuple>

namespace morvik_res {
namespace {

// Keeps m_offset at or below m_bytes.size(), so the subtractions that measure what is left cannot
// wrap around.
class ByteReader {
  public:
    explicit ByteReader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_offset >= m_bytes.size(); }
    std::size_t Offset() const { return m_offset; }

    bool ReadWord(std::uint16_t& value) {
        if (m_bytes.size() - m_offset < 2) return false;
        // Low byte first: 0x34 0x12 gives 0x1234.
        value = static_cast<std::uint16_t>(m_bytes[m_offset] | m_bytes[m_offset + 1] << 8);
        m_offset += 2;
        return true;
    }

    bool ReadDword(std::uint32_t& value) {
        std::uint16_t low = 0;
        std::uint16_t high = 0;
        // If only the low half is there, the offset has still moved by two, so a caller must give
        // up after a failure.
        if (!ReadWord(low) || !ReadWord(high)) return false;
        value = static_cast<std::uint32_t>(low) | static_cast<std::uint32_t>(high) << 16;
        return true;
    }

    // An ordinal is 0xFFFF and the number; a name is UTF-16 up to its terminating zero.
    bool ReadId(ResourceId& id) {
        std::uint16_t unit = 0;
        if (!ReadWord(unit)) return false;
        if (unit == 0xFFFF) {
            id.isOrdinal = true;
            return ReadWord(id.ordinal);
        }
        for (; unit != 0; id.name.push_back(static_cast<char16_t>(unit))) {
            if (!ReadWord(unit)) return false;
        }
        return true;
    }

    bool ReadBytes(std::size_t count, std::vector<unsigned char>& out) {
        // Checked before anything is allocated, so a huge size field in a damaged file just fails
        // here.
        if (m_bytes.size() - m_offset < count) return false;
        out.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_offset),
                   m_bytes.begin() + static_cast<std::ptrdiff_t>(m_offset + count));
        m_offset += count;
        return true;
    }

    // Header and data both end on a four-byte boundary, padded with zeros that may be missing
    // after the last resource.
    void AlignToDword() {
        // Rounds up from the buffer's start: 33 becomes 36, 36 stays. Missing padding would carry
        // the offset past the end, hence the clamp.
        m_offset = (m_offset + 3) & ~std::size_t{3};
        if (m_offset > m_bytes.size()) m_offset = m_bytes.size();
    }

  private:
    // Only a reference: the buffer must outlive the reader.
    const std::vector<unsigned char>& m_bytes;
    std::size_t m_offset = 0;
};

}  // namespace

bool operator<(const ResourceId& a, const ResourceId& b) {
    // False sorts before true, so names come before ordinals.
    return std::tie(a.isOrdinal, a.ordinal, a.name) < std::tie(b.isOrdinal, b.ordinal, b.name);
}

bool operator==(const ResourceId& a, const ResourceId& b) {
    return a.isOrdinal == b.isOrdinal && a.ordinal == b.ordinal && a.name == b.name;
}

std::string ToText(const ResourceId& id) {
    if (id.isOrdinal) return std::to_string(id.ordinal);
    std::string text = "\"";
    // Units outside ASCII all print as '?', so two different names can give the same text.
    for (char16_t unit : id.name) text += unit < 0x80 ? static_cast<char>(unit) : '?';
    return text + "\"";
}

bool ReadResFile(const std::vector<unsigned char>& bytes, std::vector<Resource>& resources,
                 std::string& error) {
    ByteReader reader(bytes);
    bool first = true;
    while (!reader.AtEnd()) {
        const std::size_t start = reader.Offset();
        std::uint32_t dataSize = 0;
        std::uint32_t headerSize = 0;
        Resource resource;
        std::uint32_t dataVersion = 0;
        std::uint16_t memoryFlags = 0;
        std::uint32_t version = 0;
        std::uint32_t characteristics = 0;
        if (!reader.ReadDword(dataSize) || !reader.ReadDword(headerSize) ||
            !reader.ReadId(resource.type) || !reader.ReadId(resource.name)) {
            error = "resource header at offset " + std::to_string(start) + " ends early";
            return false;
        }
        reader.AlignToDword();
        if (!reader.ReadDword(dataVersion) || !reader.ReadWord(memoryFlags) ||
            !reader.ReadWord(resource.language) || !reader.ReadDword(version) ||
            !reader.ReadDword(characteristics)) {
            error = "resource header at offset " + std::to_string(start) + " ends early";
            return false;
        }
        // The size counts from the record's first byte, padding included: with two ordinals, 8 + 4
        // + 4 and then 16 fixed bytes make 32.
        if (reader.Offset() - start != headerSize) {
            error = "resource header at offset " + std::to_string(start) + " has size " +
                    std::to_string(headerSize) + ", read " +
                    std::to_string(reader.Offset() - start);
            return false;
        }
        if (!reader.ReadBytes(dataSize, resource.data)) {
            error = "resource data at offset " + std::to_string(start) + " ends early";
            return false;
        }
        reader.AlignToDword();
        // A .res file opens with an empty resource of type 0 and name 0 that marks its format.
        const bool formatMarker =
            first && dataSize == 0 && resource.type.isOrdinal && resource.type.ordinal == 0;
        if (!formatMarker) resources.push_back(std::move(resource));
        first = false;
    }
    // Still set only when the buffer was empty; a file with just the marker succeeds and adds no
    // resources.
    if (first) {
        error = "no resource header";
        return false;
    }
    return true;
}

}  // namespace morvik_res
