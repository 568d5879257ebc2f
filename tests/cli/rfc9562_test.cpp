#include "rfc9562.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "uuid/guid_inspection.h"

namespace morvik::cli {
namespace {

// What the GUIDs say of themselves, as the core's inspection reads them.
int VersionOf(const GUID& guid) {
    return InspectGuid(guid).version;
}
bool HasRfcVariant(const GUID& guid) {
    return InspectGuid(guid).variant == GuidVariant::kRfc9562;
}
std::uint64_t UnixMillisecondsOf(const GUID& guid) {
    return InspectGuid(guid).unixMilliseconds.value_or(0);
}

bool Less(const GUID& a, const GUID& b) {
    // The registry text's order is the order of the 128-bit number.
    return FormatRegistryText(a) < FormatRegistryText(b);
}

void RandomBytes(std::mt19937& random, unsigned char (&bytes)[16]) {
    for (auto& byte : bytes) byte = static_cast<unsigned char>(random());
}

TEST(Version4Guid, SetsVersionAndVariantAndKeepsTheOtherBits) {
    unsigned char ones[16], zeros[16] = {};
    for (auto& byte : ones) byte = 0xFF;
    EXPECT_EQ(FormatRegistryText(Version4Guid(ones)), "{FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF}");
    EXPECT_EQ(FormatRegistryText(Version4Guid(zeros)), "{00000000-0000-4000-8000-000000000000}");
    const unsigned char counting[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                                        0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32, 0x10};
    const GUID guid = Version4Guid(counting);
    EXPECT_EQ(FormatRegistryText(guid), "{01234567-89AB-4DEF-BEDC-BA9876543210}");
    EXPECT_EQ(VersionOf(guid), 4);
    EXPECT_TRUE(HasRfcVariant(guid));
}

struct ClockCase {
    const char* name;
    // The clock's reading for GUID n.
    std::uint64_t (*clock)(int n);
};

const ClockCase kClocks[] = {
    {"all in one millisecond", [](int) -> std::uint64_t { return 1765785600000; }},
    {"a clock that steps back",
     [](int n) -> std::uint64_t { return 1765785600000 + (n % 100 < 50 ? 10 : 0); }},
    {"a millisecond per 1,000", [](int n) -> std::uint64_t { return 1765785600000 + n / 1000; }},
};

TEST(TimeOrderedGuids, IncreasesStrictlyWhateverTheClock) {
    for (const ClockCase& clock : kClocks) {
        std::mt19937 random(7);
        TimeOrderedGuids generator;
        GUID last = {};
        for (int n = 0; n < 200000; ++n) {
            unsigned char bytes[16];
            RandomBytes(random, bytes);
            const GUID guid = generator.Next(clock.clock(n), bytes).value();
            ASSERT_EQ(VersionOf(guid), 7) << clock.name;
            ASSERT_TRUE(HasRfcVariant(guid)) << clock.name;
            ASSERT_GE(UnixMillisecondsOf(guid), clock.clock(n) - 10) << clock.name;
            if (n > 0) {
                ASSERT_TRUE(Less(last, guid))
                    << clock.name << ", GUID " << n << ": " << FormatRegistryText(guid) << " after "
                    << FormatRegistryText(last);
            }
            last = guid;
        }
    }
}

TEST(TimeOrderedGuids, WritesTheMillisecondsFirst) {
    const unsigned char zeros[16] = {};
    TimeOrderedGuids generator;
    const GUID guid = generator.Next(0x0123456789AB, zeros).value();
    EXPECT_EQ(FormatRegistryText(guid), "{01234567-89AB-7000-8000-000000000000}");
    EXPECT_EQ(UnixMillisecondsOf(guid), 0x0123456789ABu);
}

// When the 74 bits after the time run out within one millisecond, the next millisecond is taken.
TEST(TimeOrderedGuids, MovesToTheNextMillisecondWhenTheBitsRunOut) {
    unsigned char top[16];
    for (auto& byte : top) byte = 0xFF;
    TimeOrderedGuids generator;
    const GUID first = generator.Next(1000, top).value();
    EXPECT_EQ(FormatRegistryText(first), "{00000000-03E8-7FFF-BFFF-FFFFFFFFFFFF}");
    const GUID second = generator.Next(1000, top).value();
    EXPECT_EQ(UnixMillisecondsOf(second), 1001u);
    EXPECT_TRUE(Less(first, second));
    EXPECT_EQ(VersionOf(second), 7);
    EXPECT_TRUE(HasRfcVariant(second));
}

// At the last millisecond 48 bits hold, used up, there is no greater GUID: the generator says
// so rather than start over lower, and stays so.
TEST(TimeOrderedGuids, EndsAtTheLastMillisecondInsteadOfBreakingTheOrder) {
    unsigned char top[16];
    for (auto& byte : top) byte = 0xFF;
    for (const std::uint64_t clock : {kMaxUnixMilliseconds, UINT64_MAX}) {
        TimeOrderedGuids generator;
        const std::optional<GUID> last = generator.Next(clock, top);
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(FormatRegistryText(*last), "{FFFFFFFF-FFFF-7FFF-BFFF-FFFFFFFFFFFF}");
        EXPECT_FALSE(generator.Next(clock, top).has_value());
        EXPECT_FALSE(generator.Next(clock, top).has_value());
    }
}

// Below the top, used-up bits of a millisecond move on to the next as before; the counter is
// not reset within one millisecond.
TEST(TimeOrderedGuids, KeepsItsOrderJustBelowTheLastMillisecond) {
    unsigned char top[16];
    for (auto& byte : top) byte = 0xFF;
    TimeOrderedGuids generator;
    GUID last = generator.Next(kMaxUnixMilliseconds - 1, top).value();
    for (int n = 0; n < 1000; ++n) {
        const std::optional<GUID> next = generator.Next(kMaxUnixMilliseconds - 1, top);
        if (!next) break;
        ASSERT_TRUE(Less(last, *next)) << n;
        EXPECT_GE(UnixMillisecondsOf(*next), kMaxUnixMilliseconds - 1);
        last = *next;
    }
}

}  // namespace
}  // namespace morvik::cli
