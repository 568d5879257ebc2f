/*
 * Lists the DLLs a PE image names in its import and delay-import directories, from a file or from
 * bytes in memory. PeReader goes through the headers in order, keeps the section table, and uses
 * it to turn the addresses in the directories into file offsets. The numeric reads of FileBytes
 * check nothing themselves, so a range has to be proved with Has, or lie inside one already
 * proved, before it is read. The first failure sets the error and ends the parse; names found
 * before it stay in the result.
 */
#include "pe_imports.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

namespace morvik_bench {
namespace {

// Offsets and sizes from the PE/COFF format.
constexpr std::size_t kDosNewHeaderOffset = 0x3C;
constexpr std::size_t kCoffHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
// Positions in the table of data directories, counted from zero.
constexpr std::size_t kImportDirectory = 1;
constexpr std::size_t kDelayImportDirectory = 13;
constexpr std::size_t kImportDescriptorSize = 20;
// Where a descriptor holds the address of the DLL's name; the name itself lies elsewhere in the
// image.
constexpr std::size_t kImportNameOffset = 12;
constexpr std::size_t kDelayDescriptorSize = 32;
constexpr std::size_t kDelayNameOffset = 4;
// What FileOffset gives for an address no section holds; every read there fails.
constexpr std::size_t kNotInFile = static_cast<std::size_t>(-1);

// The file's bytes with bounds-checked little-endian reads; a read past the end fails the parse.
class FileBytes {
  public:
    explicit FileBytes(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}

    // Subtracts instead of adding offset and size, which could wrap around. With 100 bytes,
    // Has(96, 4) holds and Has(97, 4) does not, as only 3 are left; kNotInFile already fails the
    // first test.
    bool Has(std::size_t offset, std::size_t size) const {
        return offset <= m_bytes.size() && size <= m_bytes.size() - offset;
    }
    // Starts at the highest byte, so the bytes 4D 5A give 0x5A4D. The caller must have checked the
    // range, and size may be at most 4 for the value to fit.
    std::uint32_t Read(std::size_t offset, std::size_t size) const {
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;) {
            value = (value << 8) | m_bytes[offset + i];
        }
        return value;
    }
    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(Read(offset, 2));
    }
    std::uint32_t U32(std::size_t offset) const { return Read(offset, 4); }
    // A NUL-terminated name; empty when it runs off the end of the file.
    std::string Name(std::size_t offset) const {
        // An offset of kNotInFile skips the loop and gives an empty name, which ReadNames refuses
        // just like a name without its end.
        std::string name;
        for (std::size_t i = offset; i < m_bytes.size(); ++i) {
            if (m_bytes[i] == 0) {
                return name;
            }
            name.push_back(static_cast<char>(m_bytes[i]));
        }
        return {};
    }

  private:
    std::vector<unsigned char> m_bytes;
};

// One section's place in memory and in the file, as FileOffset needs them.
struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t virtualSize;
    std::uint32_t rawOffset;
    std::uint32_t rawSize;
};

class PeReader {
  public:
    explicit PeReader(const FileBytes& file) : m_file(file) {}

    bool Parse(ImportedDlls& result) {
        if (!m_file.Has(0, kDosNewHeaderOffset + 4) || m_file.U16(0) != 0x5A4D) {
            return Fail(result, "no MZ header");
        }
        const std::size_t pe = m_file.U32(kDosNewHeaderOffset);
        if (!m_file.Has(pe, 4 + kCoffHeaderSize) || m_file.U32(pe) != 0x00004550) {
            return Fail(result, "no PE signature");
        }
        const std::size_t coff = pe + 4;
        const std::size_t sectionCount = m_file.U16(coff + 2);
        const std::size_t optionalSize = m_file.U16(coff + 16);
        const std::size_t optional = coff + kCoffHeaderSize;
        // The two bytes are for the magic read next, which decides where the later fields are.
        if (!m_file.Has(optional, optionalSize) || optionalSize < 2) {
            return Fail(result, "optional header cut short");
        }
        const std::uint16_t magic = m_file.U16(optional);
        if (magic != kPe32Magic && magic != kPe32PlusMagic) {
            return Fail(result, "unknown optional header");
        }
        // The count of data directories, then the directories, must lie inside the optional
        // header, which lies inside the file: check before reading.
        const std::size_t countField = magic == kPe32PlusMagic ? 108 : 92;
        // PE32+ needs at least 112 bytes here, PE32 at least 96.
        if (optionalSize < countField + 4) {
            return Fail(result, "optional header cut short");
        }
        m_directoryCount = m_file.U32(optional + countField);
        m_directories = optional + countField + 4;
        // A directory takes 8 bytes, an address and a size. A PE32+ header of 128 bytes leaves 16
        // after the count, so 2 directories pass and 3 are refused. Dividing the space avoids
        // multiplying a count from the file, which could overflow.
        if (m_directoryCount > (optionalSize - countField - 4) / 8) {
            return Fail(result, "data directories cut short");
        }
        // The section table begins where the optional header's stated size ends, however many
        // directories it holds.
        const std::size_t sectionTable = optional + optionalSize;
        if (!m_file.Has(sectionTable, sectionCount * kSectionHeaderSize)) {
            return Fail(result, "section table cut short");
        }
        for (std::size_t i = 0; i < sectionCount; ++i) {
            const std::size_t header = sectionTable + i * kSectionHeaderSize;
            // The file stores each size before its address, so the offsets here run 12, 8, 20, 16
            // to match the order of Section.
            m_sections.push_back({m_file.U32(header + 12), m_file.U32(header + 8),
                                  m_file.U32(header + 20), m_file.U32(header + 16)});
        }
        return ReadNames(kImportDirectory, kImportDescriptorSize, kImportNameOffset, result) &&
               ReadNames(kDelayImportDirectory, kDelayDescriptorSize, kDelayNameOffset, result);
    }

  private:
    static bool Fail(ImportedDlls& result, const char* why) {
        result.error = why;
        return false;
    }

    // The file offset of a relative virtual address, or kNotInFile.
    std::size_t FileOffset(std::uint32_t rva) const {
        for (const Section& section : m_sections) {
            // Only the smaller size is both mapped and present in the file: memory beyond the raw
            // data is zero-filled at load, and raw data beyond the virtual size is padding.
            const std::uint32_t size =
                section.virtualSize > section.rawSize ? section.rawSize : section.virtualSize;
            // The first test keeps the unsigned subtraction from wrapping. For a section at 0x2000
            // with raw offset 0x600, address 0x2010 gives 0x610.
            if (rva >= section.virtualAddress && rva - section.virtualAddress < size) {
                return section.rawOffset + (rva - section.virtualAddress);
            }
        }
        return kNotInFile;
    }

    // Walks one directory of descriptors, each naming a DLL, up to the all-zero one at its end.
    bool ReadNames(std::size_t directory, std::size_t descriptorSize, std::size_t nameOffset,
                   ImportedDlls& result) const {
        // Having no such directory is not a failure: a header with 2 directories has the import
        // one at index 1 but none at index 13.
        if (directory >= m_directoryCount) {
            return true;
        }
        const std::uint32_t rva = m_file.U32(m_directories + directory * 8);
        if (rva == 0) {
            return true;
        }
        std::size_t descriptor = FileOffset(rva);
        for (;; descriptor += descriptorSize) {
            // Also catches a directory outside all sections, and bounds the loop when no end
            // marker comes, since each pass moves forward.
            if (!m_file.Has(descriptor, descriptorSize)) {
                return Fail(result, "import descriptors cut short");
            }
            // A zero name address alone ends the list; the descriptor's other fields are not
            // looked at.
            const std::uint32_t nameRva = m_file.U32(descriptor + nameOffset);
            if (nameRva == 0) {
                return true;
            }
            const std::string name = m_file.Name(FileOffset(nameRva));
            if (name.empty()) {
                return Fail(result, "unreadable DLL name");
            }
            result.names.push_back(name);
        }
    }

    // Held by reference, so the bytes must outlive the reader.
    const FileBytes& m_file;
    std::vector<Section> m_sections;
    // File offset of the first directory; Parse sets it and the count before ReadNames uses them.
    std::size_t m_directories = 0;
    std::size_t m_directoryCount = 0;
};

}  // namespace

ImportedDlls ReadImportedDlls(const std::string& exePath) {
    // Binary mode matters on Windows, where text mode would translate line ends and shift the
    // offsets.
    std::ifstream in(exePath, std::ios::binary);
    if (!in) {
        ImportedDlls result;
        result.error = "cannot open " + exePath;
        return result;
    }
    return ReadImportedDllsFromBytes(std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>()));
}

ImportedDlls ReadImportedDllsFromBytes(std::vector<unsigned char> bytes) {
    ImportedDlls result;
    const FileBytes file{std::move(bytes)};
    PeReader reader(file);
    // Parse fills names and error in the same object whose ok is set from its return value.
    result.ok = reader.Parse(result);
    return result;
}

}  // namespace morvik_bench
