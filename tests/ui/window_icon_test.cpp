// The main dialog shows Morvik's icon (resource 128) as its big and small window icon, and
// offers it as the icon the system drags when the minimised window is moved. Read from inside
// Morvik by the window probe: Wine answers these queries with 0 across processes.
#include <gtest/gtest.h>

#include <string>

#include "morvik_process.h"
#include "window_probe_reader.h"

namespace morvik_ui {
namespace {

TEST(WindowIconTest, BigSmallAndDragIconAreTheApplicationIcon) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    WindowReport report = {};
    ASSERT_TRUE(ProbeWindow(morvik.Window(), morvik.ThreadId(), report, error)) << error;

    ASSERT_NE(report.applicationIcon, 0u) << "Morvik.exe has no icon 128";
    EXPECT_EQ(report.bigIcon, report.applicationIcon);
    EXPECT_EQ(report.smallIcon, report.applicationIcon);
    EXPECT_EQ(report.dragIcon, report.applicationIcon);
}

}  // namespace
}  // namespace morvik_ui
