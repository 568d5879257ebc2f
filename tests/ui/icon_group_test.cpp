// Icon group 128 as Morvik.exe carries it: nine images, 48, 32 and 16 pixels at 16 colours,
// then at 256 colours, then at 24-bit colour, each image present as an icon resource.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exe_resources.h"
#include "morvik_process.h"

namespace morvik_ui {
namespace {

// GRPICONDIR and its GRPICONDIRENTRY records as they lie in an RT_GROUP_ICON resource: packed,
// so they are read field by field.
constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;

struct GroupEntry {
    BYTE width;
    BYTE height;
    BYTE colorCount;  // 0 for 256 colours and more
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id;
};

template <class T>
T ReadAt(const ResourceBytes& resource, std::size_t offset) {
    T value{};
    std::memcpy(&value, static_cast<const unsigned char*>(resource.bytes) + offset, sizeof(T));
    return value;
}

struct ExpectedImage {
    BYTE size;
    WORD bitCount;
    BYTE colorCount;
};

const ExpectedImage kImages[] = {
    {48, 4, 16}, {32, 4, 16}, {16, 4, 16},  //
    {48, 8, 0},  {32, 8, 0},  {16, 8, 0},   //
    {48, 24, 0}, {32, 24, 0}, {16, 24, 0},
};

TEST(IconGroupTest, NineImagesInOrderEachInTheExecutable) {
    ExeResources exe;
    ASSERT_TRUE(exe.IsLoaded()) << "cannot load " << MorvikExePath() << " as data";
    const ResourceBytes group = exe.Find(RT_GROUP_ICON, 128);
    ASSERT_NE(group.bytes, nullptr) << "no icon group 128";
    ASSERT_GE(group.size, kGroupHeaderSize);
    EXPECT_EQ(ReadAt<WORD>(group, 0), 0);  // reserved
    EXPECT_EQ(ReadAt<WORD>(group, 2), 1);  // icons, not cursors
    const WORD count = ReadAt<WORD>(group, 4);
    ASSERT_EQ(count, std::size(kImages));
    ASSERT_GE(group.size, kGroupHeaderSize + count * kGroupEntrySize);

    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        const std::size_t at = kGroupHeaderSize + i * kGroupEntrySize;
        GroupEntry entry = {};
        entry.width = ReadAt<BYTE>(group, at);
        entry.height = ReadAt<BYTE>(group, at + 1);
        entry.colorCount = ReadAt<BYTE>(group, at + 2);
        entry.planes = ReadAt<WORD>(group, at + 4);
        entry.bitCount = ReadAt<WORD>(group, at + 6);
        entry.bytesInRes = ReadAt<DWORD>(group, at + 8);
        entry.id = ReadAt<WORD>(group, at + 12);

        EXPECT_EQ(entry.width, kImages[i].size);
        EXPECT_EQ(entry.height, kImages[i].size);
        EXPECT_EQ(entry.bitCount, kImages[i].bitCount);
        EXPECT_EQ(entry.colorCount, kImages[i].colorCount);
        EXPECT_EQ(entry.planes, 1);
        const ResourceBytes image = exe.Find(RT_ICON, entry.id);
        ASSERT_NE(image.bytes, nullptr) << "no icon resource " << entry.id;
        EXPECT_EQ(image.size, entry.bytesInRes);
        // The image starts with its BITMAPINFOHEADER: the size and depth must agree.
        EXPECT_EQ(ReadAt<LONG>(image, 4), kImages[i].size);
        EXPECT_EQ(ReadAt<WORD>(image, 14), kImages[i].bitCount);
    }
}

}  // namespace
}  // namespace morvik_ui
