// Every way of closing the main dialog ends the process, and nothing is left in the registry.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "morvik_process.h"
#include "resource.h"

namespace morvik_ui {
namespace {

struct CloseCase {
    const char* name;
    void (*close)(const MorvikProcess& morvik);
};

const CloseCase kCloseCases[] = {
    {"ExitButton", [](const MorvikProcess& morvik) { morvik.Click(IDOK); }},
    // Esc must arrive as input does, through the modal loop: posted, not sent.
    {"EscInTheBox",
     [](const MorvikProcess& morvik) {
         ::PostMessageA(morvik.Control(IDC_GUID_TEXT), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
     }},
    {"EscOnTheDialog",
     [](const MorvikProcess& morvik) {
         ::PostMessageA(morvik.Window(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
     }},
    {"CloseBox",
     [](const MorvikProcess& morvik) {
         ::PostMessageA(morvik.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
     }},
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const CloseCase& closeCase, std::ostream* out) {
    *out << closeCase.name;
}

class ClosingTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ClosingTest, EndsTheProcess) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    GetParam().close(morvik);
    EXPECT_TRUE(morvik.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(EachWay, ClosingTest, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& closeCase) {
                             return std::string(closeCase.param.name);
                         });

TEST(RegistryTest, ARunLeavesNoKeyUnderTheRegistryKeyName) {
    {
        MorvikProcess morvik;
        std::string error;
        ASSERT_TRUE(morvik.Start(error)) << error;
        morvik.Click(IDC_FORM_REGISTRY);
        morvik.Click(IDOK);
        ASSERT_TRUE(morvik.WaitForExit());
    }
    HKEY key = nullptr;
    // The place is readable, so a missing key below it means Morvik created none.
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    ::RegCloseKey(key);
    const LONG status = ::RegOpenKeyExA(
        HKEY_CURRENT_USER, "Software\\Local AppWizard-Generated Applications", 0, KEY_READ, &key);
    if (status == ERROR_SUCCESS) ::RegCloseKey(key);
    EXPECT_EQ(status, ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace morvik_ui
