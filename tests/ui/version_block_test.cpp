// The version block as Morvik.exe carries it, read with the system's version API.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "morvik_process.h"

namespace morvik_ui {
namespace {

// Reads the whole version block into m_block before each test. Query returns pointers into that
// buffer, so they hold only while m_block is neither resized nor destroyed.
class VersionBlockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DWORD ignored = 0;
        const DWORD size = ::GetFileVersionInfoSizeA(MorvikExePath().c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version block in " << MorvikExePath();
        m_block.resize(size);
        ASSERT_TRUE(::GetFileVersionInfoA(MorvikExePath().c_str(), 0, size, m_block.data()));
    }

    // The value at `path`, or null when there is none.
    const void* Query(const std::string& path, UINT* length = nullptr) {
        // VerQueryValue counts the length in bytes for binary values, such as the fixed part and
        // the translation, but in characters for strings.
        void* value = nullptr;
        UINT valueLength = 0;
        if (!::VerQueryValueA(m_block.data(), path.c_str(), &value, &valueLength)) return nullptr;
        if (length != nullptr) *length = valueLength;
        return value;
    }

    std::vector<unsigned char> m_block;
};

TEST_F(VersionBlockTest, FixedPart) {
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query("\\", &length));
    ASSERT_NE(fixed, nullptr);
    // Fatal, so that no field is read past the end of a short value.
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);  // .0.1
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    // The mask says which bits of dwFileFlags count; the 0 below then means that none of these six
    // is set.
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionBlockTest, OneTranslationUsEnglishInCodePage1252) {
    UINT length = 0;
    const auto* translation =
        static_cast<const WORD*>(Query("\\VarFileInfo\\Translation", &length));
    ASSERT_NE(translation, nullptr);
    // One translation is two WORDs, language and code page, so a second one would make this 8.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    // 0x04E4 is 1252. Written as hex digits, the two words give 040904e4, the table name in the
    // path of the strings test.
    EXPECT_EQ(translation[1], 0x04E4);
}

struct ExpectedString {
    const char* name;
    const char* value;  // null: any text of the publisher's, but not empty
};

const ExpectedString kStrings[] = {
    {"CompanyName", nullptr},           {"Comments", nullptr},
    {"FileDescription", "Morvik"},      {"FileVersion", "1.0.0.1"},
    {"InternalName", "Morvik.exe"},     {"LegalCopyright", nullptr},
    {"OriginalFilename", "Morvik.exe"}, {"ProductName", "Morvik"},
    {"ProductVersion", "1.0.0.1"},
};

TEST_F(VersionBlockTest, StringsOfTheUsEnglishTable) {
    for (const ExpectedString& expected : kStrings) {
        SCOPED_TRACE(expected.name);
        const auto* value = static_cast<const char*>(
            Query(std::string("\\StringFileInfo\\040904e4\\") + expected.name));
        // Fatal because a std::string must not be built from null; the first missing string
        // therefore ends the test and leaves the later ones unchecked.
        ASSERT_NE(value, nullptr);
        if (expected.value != nullptr) {
            EXPECT_EQ(std::string(value), expected.value);
        } else {
            EXPECT_NE(std::string(value), "");
        }
    }
}

}  // namespace
}  // namespace morvik_ui
