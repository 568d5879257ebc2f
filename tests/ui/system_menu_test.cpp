// The main dialog's system menu, read from inside Morvik: it ends with a separator and the About
// entry. (Wine puts items of its own before ours; what matters is that ours come last.)
#include <gtest/gtest.h>

#include <string>

#include "morvik_process.h"
#include "resource.h"
#include "window_probe_reader.h"

namespace morvik_ui {
namespace {

TEST(SystemMenuTest, EndsWithASeparatorAndAboutMorvik) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;

    WindowReport report = {};
    ASSERT_TRUE(ProbeWindow(morvik.Window(), morvik.ThreadId(), report, error)) << error;
    ASSERT_GE(report.menuItemCount, 2);

    const SystemMenuItem& separator = report.lastTwo[0];
    EXPECT_NE(separator.type & MFT_SEPARATOR, 0u);

    const SystemMenuItem& about = report.lastTwo[1];
    EXPECT_EQ(about.type & MFT_SEPARATOR, 0u);
    EXPECT_EQ(about.id, 0x0010u);
    EXPECT_EQ(about.id, static_cast<UINT>(IDM_ABOUTBOX));
    EXPECT_EQ(std::string(about.text), "&About Morvik...");
}

}  // namespace
}  // namespace morvik_ui
