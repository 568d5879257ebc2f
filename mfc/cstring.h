// CString: the narrow string the dialog reads control text into. Only what the program uses.
#pragma once

#include <windows.h>

#include <string>

class CString {
  public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}  // NOLINT: implicit, as callers expect
    CString(const char* text, int length) : m_text(text, static_cast<std::size_t>(length)) {}

    // Replaces the text with string nID of the program's string table. FALSE, leaving the text
    // empty, when there is no such string. LoadString is also a macro of the Windows headers,
    // which renames this to LoadStringA; callers see the same name.
    BOOL LoadString(UINT nID);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }

    operator const char*() const { return m_text.c_str(); }  // NOLINT: implicit by design

  private:
    std::string m_text;
};
