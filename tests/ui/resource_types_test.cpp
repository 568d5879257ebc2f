// Morvik.exe carries its dialogs, strings, icon and version block, and nothing else: in
// particular no manifest, which would change how the system draws its controls.
#include <gtest/gtest.h>

#include <set>

#include "exe_resources.h"
#include "morvik_process.h"

namespace morvik_ui {
namespace {

BOOL CALLBACK CollectType(HMODULE, LPSTR type, LONG_PTR param) {
    // Morvik's types are all numbered; a named one is recorded as 0 so that it shows up.
    reinterpret_cast<std::set<ULONG_PTR>*>(param)->insert(
        IS_INTRESOURCE(type) ? reinterpret_cast<ULONG_PTR>(type) : 0);
    return TRUE;
}

TEST(ResourceTypesTest, DialogsStringsIconAndVersionOnly) {
    ExeResources exe;
    ASSERT_TRUE(exe.IsLoaded()) << "cannot load " << MorvikExePath() << " as data";
    std::set<ULONG_PTR> types;
    ::EnumResourceTypesA(exe.Module(), &CollectType, reinterpret_cast<LONG_PTR>(&types));
    const std::set<ULONG_PTR> expected = {3 /* RT_ICON */, 5 /* RT_DIALOG */, 6 /* RT_STRING */,
                                          14 /* RT_GROUP_ICON */, 16 /* RT_VERSION */};
    EXPECT_EQ(types, expected);
    EXPECT_EQ(exe.Find(RT_MANIFEST, 1).bytes, nullptr);
}

}  // namespace
}  // namespace morvik_ui
