// Every resource id of Morvik.exe, listed once: no two may share a value.
#include <gtest/gtest.h>
#include <windows.h>

#include "resource.h"

namespace morvik_ui {
namespace {

struct ResourceId {
    const char* name;
    int value;
};

// Dialog templates, the string, icon and system command ids, and the controls of the main dialog
// (IDOK is Exit, IDABORT is Copy).
const ResourceId kResourceIds[] = {
    {"IDD_ABOUTBOX", IDD_ABOUTBOX},
    {"IDD_MORVIK_DIALOG", IDD_MORVIK_DIALOG},
    {"IDS_ABOUTBOX", IDS_ABOUTBOX},
    {"IDR_MAINFRAME", IDR_MAINFRAME},
    {"IDM_ABOUTBOX", IDM_ABOUTBOX},
    {"IDOK", IDOK},
    {"IDABORT", IDABORT},
    {"IDC_FORM_IMPLEMENT_OLECREATE", IDC_FORM_IMPLEMENT_OLECREATE},
    {"IDC_FORM_DEFINE_GUID", IDC_FORM_DEFINE_GUID},
    {"IDC_FORM_STATIC_CONST", IDC_FORM_STATIC_CONST},
    {"IDC_FORM_REGISTRY", IDC_FORM_REGISTRY},
    {"IDC_GUID_TEXT", IDC_GUID_TEXT},
    {"IDC_NEW_GUID", IDC_NEW_GUID},
};

TEST(ResourceIdsTest, AreUnique) {
    for (std::size_t i = 0; i < std::size(kResourceIds); ++i) {
        for (std::size_t j = i + 1; j < std::size(kResourceIds); ++j) {
            EXPECT_NE(kResourceIds[i].value, kResourceIds[j].value)
                << kResourceIds[i].name << " and " << kResourceIds[j].name;
        }
    }
}

TEST(ResourceIdsTest, FormButtonsAreConsecutiveFrom1000) {
    EXPECT_EQ(IDC_FORM_IMPLEMENT_OLECREATE, 1000);
    EXPECT_EQ(IDC_FORM_DEFINE_GUID, 1001);
    EXPECT_EQ(IDC_FORM_STATIC_CONST, 1002);
    EXPECT_EQ(IDC_FORM_REGISTRY, 1003);
}

}  // namespace
}  // namespace morvik_ui
