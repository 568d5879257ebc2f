// Morvik.exe's resources, read as data: the executable is mapped, never run.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace morvik_ui {

struct ResourceBytes {
    const void* bytes = nullptr;  // null when there is no such resource
    std::size_t size = 0;
};

class ExeResources {
  public:
    // Maps the Morvik.exe under test (MorvikExePath) as a data file.
    ExeResources();
    ~ExeResources();
    ExeResources(const ExeResources&) = delete;
    ExeResources& operator=(const ExeResources&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }
    HMODULE Module() const { return m_module; }

    // Resource `id` of `type` (RT_DIALOG, ...), valid while this object lives.
    ResourceBytes Find(const char* type, WORD id) const;

  private:
    HMODULE m_module;
};

}  // namespace morvik_ui
