/*
 * Ties a data-file mapping of the executable to an object's lifetime and finds resources inside it
 * by type and number.
 */
#include "exe_resources.h"

#include "morvik_process.h"

namespace morvik_ui {

ExeResources::ExeResources()
    : m_module(::LoadLibraryExA(MorvikExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}

ExeResources::~ExeResources() {
    if (m_module != nullptr) ::FreeLibrary(m_module);
}

ResourceBytes ExeResources::Find(const char* type, WORD id) const {
    ResourceBytes found;
    HRSRC resource = ::FindResourceA(m_module, MAKEINTRESOURCEA(id), type);
    if (resource != nullptr) {
        found.bytes = ::LockResource(::LoadResource(m_module, resource));
        // Size stays 0 when the bytes are null, so the two always agree.
        found.size = found.bytes != nullptr ? ::SizeofResource(m_module, resource) : 0;
    }
    return found;
}

}  // namespace morvik_ui
