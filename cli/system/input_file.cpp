/*
 * Reads a named file or standard input through the system's descriptor calls and keeps the first
 * failure, after which Read gives only 0.
 */
#include "system/input_file.h"

#include <cerrno>
#include <cstring>

#include "system/system.h"

namespace morvik::cli {

InputFile::InputFile(const std::string& name) : m_name(name) {
    if (name == "-") {
        // m_ownsFile stays false, so the destructor leaves standard input open.
        m_descriptor = kStandardInput;
        return;
    }
    // Cleared so that Fail cannot report an older error.
    errno = 0;
    m_descriptor = OpenForReading(name);
    m_ownsFile = m_descriptor >= 0;
    if (!m_ownsFile) Fail();
}

InputFile::InputFile(const std::string& name, int descriptor)
    : m_name(name), m_descriptor(descriptor), m_ownsFile(descriptor >= 0) {
    // errno is not cleared here, as it comes from the caller's failed open.
    if (!m_ownsFile) Fail();
}

InputFile::~InputFile() {
    if (m_ownsFile) CloseFile(m_descriptor);
}

std::size_t InputFile::Read(char* out, std::size_t size) {
    if (m_descriptor < 0 || m_failed) return 0;
    errno = 0;
    const long got = ReadSome(m_descriptor, out, size);
    if (got < 0) {
        Fail();
        return 0;
    }
    return static_cast<std::size_t>(got);
}

void InputFile::Fail() {
    m_failed = true;
    m_failureReason = errno != 0 ? std::strerror(errno) : "cannot be read";
}

}  // namespace morvik::cli
