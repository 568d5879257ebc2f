/*
 * Reads bytes from a named file, or from standard input for "-", and after a failure keeps its
 * reason and returns 0 from later reads.
 */
#include "input_file.h"

#include <cerrno>
#include <cstring>

namespace morvik::cli {

InputFile::InputFile(const std::string& name) : m_name(name) {
    if (name == "-") {
        m_file = stdin;
        return;
    }
    // fopen need not set errno when it fails, so an older value is cleared first; Fail then falls
    // back to its general text.
    errno = 0;
    m_file = std::fopen(name.c_str(), "rb");
    m_ownsFile = m_file != nullptr;
    if (!m_file) Fail();
}

InputFile::~InputFile() {
    if (m_ownsFile) std::fclose(m_file);
}

std::size_t InputFile::Read(char* out, std::size_t size) {
    if (!m_file || m_failed) return 0;
    errno = 0;
    const std::size_t got = std::fread(out, 1, size, m_file);
    if (got == 0 && std::ferror(m_file)) Fail();
    return got;
}

void InputFile::Fail() {
    m_failed = true;
    m_failureReason = errno != 0 ? std::strerror(errno) : "cannot be read";
}

}  // namespace morvik::cli
