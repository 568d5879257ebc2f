#include "strict_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvik::cli {
namespace {

const std::string kHex = "0a1b2c3d00e54f608a0900b1c2d3e4f5";
const std::string kRegistry = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";

std::vector<std::string> RegistryTexts(const std::vector<NamedGuid>& guids) {
    std::vector<std::string> texts;
    for (const NamedGuid& found : guids) texts.push_back(FormatRegistryText(found.guid));
    return texts;
}

// A text read whole and the same text fed a byte at a time give the same GUIDs: the hex form
// counts where it is the whole text, blanks around it aside, and nowhere else.
TEST(StrictTextReader, ReadsTheHexFormAlikeWholeOrInPieces) {
    struct Case {
        std::string text;
        std::vector<std::string> guids;
    };
    const Case cases[] = {
        {kHex, {kRegistry}},
        {" \t" + kHex + " \r\n\n", {kRegistry}},
        {"0A1B2C3D00E54F608A0900B1C2D3E4F5", {kRegistry}},
        {"sha " + kHex, {}},
        {kHex + " " + kHex, {}},
        {kHex + "0", {}},
        {kHex.substr(1), {}},
        {std::string(300, ' ') + kHex, {}},
        {kHex + std::string(300, '\n'), {}},
        {"", {}},
    };
    StrictTextReader reader;
    for (const Case& c : cases) {
        EXPECT_EQ(RegistryTexts(reader.Whole(c.text)), c.guids) << c.text;
        for (const char byte : c.text) reader.Feed(std::string_view(&byte, 1));
        EXPECT_EQ(RegistryTexts(reader.Finish()), c.guids) << c.text;
    }
}

}  // namespace
}  // namespace morvik::cli
