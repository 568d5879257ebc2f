// Checks shared by the tests of Morvik's dialog templates: the template read from Morvik.exe,
// the font and placement fields both templates share, and the controls compared with a table.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>

#include "dialog_template_reader.h"
#include "exe_resources.h"

namespace morvik_ui {

// The standard class ordinals resource compilers store for the predefined controls. A control
// written with its class as a string keeps the class's name instead, which the system matches
// regardless of case.
constexpr WORD kButtonClass = 0x80;
constexpr WORD kEditClass = 0x81;
constexpr WORD kStaticClass = 0x82;

struct ExpectedControl {
    int id;
    WORD classOrdinal;
    const wchar_t* text;  // empty when the text is an icon's resource number
    short x, y, cx, cy;
    DWORD style;
    WORD iconOrdinal = 0;  // the icon a static icon control shows; 0 for controls with text
};

// Reads template `id` from Morvik.exe before each test.
class DialogTemplateFixture : public ::testing::Test {
  protected:
    explicit DialogTemplateFixture(WORD id) : m_id(id) {}
    void SetUp() override;

    ExeResources m_exe;
    DialogTemplate m_dialog;

  private:
    WORD m_id;
};

// No menu, no class of its own, no help id, at 0,0 so that the framework centres it; 8 point
// "MS Shell Dlg", weight 0, not italic, character set 1.
void ExpectFrameworkPlacedWithShellFont(const DialogTemplate& dialog);

// The controls in template order, each without extended style, help id or creation data.
void ExpectControls(const DialogTemplate& dialog, const ExpectedControl* controls,
                    std::size_t count);

}  // namespace morvik_ui
