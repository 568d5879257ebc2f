// Name-based GUIDs against RFC 9562's examples and Python's uuid.uuid5 and uuid.uuid3.
#include "uuid/name_based_guid.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "forms/guid_bytes.h"
#include "plain_guid_text.h"

namespace morvik {
namespace {

using namespace std::string_view_literals;

// RFC 9562, appendix A.2 and A.4.
TEST(NameBasedGuid, GivesRfc9562Examples) {
    // The first digit of the third group is the version: 3 for MD5 here, 5 for SHA-1 below, over
    // the same namespace and name.
    EXPECT_EQ(PlainText(NameBasedGuid(kNamespaceDns, "www.example.com", NameHash::kMd5)),
              "5df41881-3aed-3515-88a7-2f4a814cf09e");
    EXPECT_EQ(PlainText(NameBasedGuid(kNamespaceDns, "www.example.com", NameHash::kSha1)),
              "2ed6657d-e927-568b-95e1-2665a8aea6a2");
}

// Rows of the included table fill the fields by position. Both GUID texts are plain strings, so a
// row with them swapped still compiles and only the comparison shows it; SHA-1's version 5 stands
// first.
struct PythonNameCase {
    GUID nameSpace;
    std::string_view name;
    const char* version5;
    const char* version3;
};

const PythonNameCase kPythonNameCases[] = {
#include "uuid_name_cases.inc"
};

TEST(NameBasedGuid, AgreesWithPythonInEveryNamespace) {
    for (const PythonNameCase& c : kPythonNameCases) {
        const std::string where =
            "name \"" + std::string(c.name) + "\" in " + PlainText(c.nameSpace);
        EXPECT_EQ(PlainText(NameBasedGuid(c.nameSpace, c.name, NameHash::kSha1)), c.version5)
            << where;
        EXPECT_EQ(PlainText(NameBasedGuid(c.nameSpace, c.name, NameHash::kMd5)), c.version3)
            << where;
    }
}

// Cut at the zero byte, the three names would each be "a" and give one GUID. The sv suffix keeps
// the length of three, which a bare literal turned into a string_view would lose.
TEST(NameBasedGuid, HashesEveryByteOfTheName) {
    // A name is bytes, not a C string: what follows a zero byte counts.
    const GUID a = NameBasedGuid(kNamespaceUrl, "a\0b"sv, NameHash::kSha1);
    const GUID b = NameBasedGuid(kNamespaceUrl, "a\0c"sv, NameHash::kSha1);
    const GUID justA = NameBasedGuid(kNamespaceUrl, "a"sv, NameHash::kSha1);
    EXPECT_NE(a, b);
    EXPECT_NE(a, justA);
}

struct WellKnownCase {
    const char* name;
    const char* nameSpace;
};

const WellKnownCase kPythonNamespaces[] = {
#include "uuid_namespace_cases.inc"
};

TEST(WellKnownNamespace, GivesRfc9562sNamespaces) {
    for (const WellKnownCase& c : kPythonNamespaces) {
        const std::optional<GUID> nameSpace = WellKnownNamespace(c.name);
        ASSERT_TRUE(nameSpace.has_value()) << c.name;
        EXPECT_EQ(PlainText(*nameSpace), c.nameSpace) << c.name;
    }
    // The table tests the lookup alone; these tie the constants to it.
    EXPECT_EQ(WellKnownNamespace("@dns"), kNamespaceDns);
    EXPECT_EQ(WellKnownNamespace("@url"), kNamespaceUrl);
    EXPECT_EQ(WellKnownNamespace("@oid"), kNamespaceOid);
    EXPECT_EQ(WellKnownNamespace("@x500"), kNamespaceX500);
}

TEST(WellKnownNamespace, KnowsNoOtherName) {
    const char* const kUnknown[] = {"",      "@",     "dns",   "@DNS", "@Dns",  "@dns ",
                                    " @dns", "@dns2", "@x509", "@uri", "@x.500"};
    for (const char* name : kUnknown) {
        EXPECT_FALSE(WellKnownNamespace(name).has_value()) << '"' << name << '"';
    }
    // Five characters, the last a zero byte: a comparison that stopped at the zero would take this
    // for "@dns".
    EXPECT_FALSE(WellKnownNamespace("@dns\0"sv).has_value());
}

TEST(GuidBytes, AreInTheOrderTheTextShows) {
    // The first three fields are integers, so on a little-endian machine a plain copy of memory
    // would start 3D 2C 1B 0A, not 0A 1B 2C 3D. Data4 is bytes already and keeps its order.
    const GUID guid = {
        0x0A1B2C3D, 0x00E5, 0x4F60, {0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5}};
    const GuidBytes expected = {0x0A, 0x1B, 0x2C, 0x3D, 0x00, 0xE5, 0x4F, 0x60,
                                0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5};
    EXPECT_EQ(GuidToBytes(guid), expected);
    EXPECT_EQ(GuidFromBytes(expected), guid);
}

}  // namespace
}  // namespace morvik
