// What InspectGuid reads out of GUIDs of every variant and version, and the times it formats,
// against Python's uuid fields and datetime.
#include "uuid/guid_inspection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "uuid/utc_time_text.h"

namespace morvik {
namespace {

struct PythonInspectionCase {
    const char* text;
    GUID guid;
    GuidVariant variant;
    int version;
    bool nil;
    bool max;
    // The four optionals are compared as they are, and an empty one equals only another empty one.
    // A row therefore also checks that InspectGuid reports no time, clock sequence or node where
    // none is expected, which a stray zero would fail.
    std::optional<std::uint64_t> gregorianTime;
    std::optional<std::uint64_t> unixMilliseconds;
    std::optional<std::uint16_t> clockSequence;
    std::optional<std::uint64_t> node;
    const char* timeText;  // empty without a time
};

// The included rows land inside the braces of this array, so they must be initializers in the
// member order of PythonInspectionCase.
const PythonInspectionCase kPythonInspectionCases[] = {
#include "uuid_inspection_cases.inc"
};

// Picks the formatter by the time that is present, trying the Gregorian count first. The two
// counts differ in unit and starting point, so neither formatter can stand in for the other.
std::string TimeTextOf(const GuidInspection& inspection) {
    if (inspection.gregorianTime) return FormatGregorianTime(*inspection.gregorianTime);
    if (inspection.unixMilliseconds) return FormatUnixMilliseconds(*inspection.unixMilliseconds);
    return "";
}

TEST(InspectGuid, AgreesWithPythonOnEveryVariantAndVersion) {
    for (const PythonInspectionCase& c : kPythonInspectionCases) {
        const GuidInspection inspection = InspectGuid(c.guid);
        EXPECT_EQ(inspection.variant, c.variant) << c.text;
        EXPECT_EQ(inspection.version, c.version) << c.text;
        EXPECT_EQ(inspection.nil, c.nil) << c.text;
        EXPECT_EQ(inspection.max, c.max) << c.text;
        EXPECT_EQ(inspection.gregorianTime, c.gregorianTime) << c.text;
        EXPECT_EQ(inspection.unixMilliseconds, c.unixMilliseconds) << c.text;
        EXPECT_EQ(inspection.clockSequence, c.clockSequence) << c.text;
        EXPECT_EQ(inspection.node, c.node) << c.text;
        EXPECT_EQ(TimeTextOf(inspection), c.timeText) << c.text;
    }
}

// RFC 9562's examples of versions 1, 6 and 7 (appendix A.1, A.5, A.6) all name the same moment.
TEST(InspectGuid, ReadsRfc9562sTimeExamples) {
    const GUID version1 = {
        0xC232AB00, 0x9414, 0x11EC, {0xB3, 0xC8, 0x9F, 0x6B, 0xDE, 0xCE, 0xD8, 0x46}};
    const GUID version6 = {
        0x1EC9414C, 0x232A, 0x6B00, {0xB3, 0xC8, 0x9F, 0x6B, 0xDE, 0xCE, 0xD8, 0x46}};
    const GUID version7 = {
        0x017F22E2, 0x79B0, 0x7CC3, {0x98, 0xC4, 0xDC, 0x0C, 0x0C, 0x07, 0x39, 0x8F}};
    for (const GUID& guid : {version1, version6}) {
        const GuidInspection inspection = InspectGuid(guid);
        // Version 1 stores the low part of the time first and version 6 the high part: 1EC, 9414
        // and C232AB00 in the one, 1EC9414C, 232A and B00 in the other, each joining to
        // 0x1EC9414C232AB00 once the version digit is dropped.
        EXPECT_EQ(inspection.gregorianTime, std::optional<std::uint64_t>(0x1EC9414C232AB00));
        // The variant takes the top two bits of 0xB3C8, so 0xB3C8 & 0x3FFF = 0x33C8 is left.
        EXPECT_EQ(inspection.clockSequence, std::optional<std::uint16_t>(0x33C8));
        EXPECT_EQ(inspection.node, std::optional<std::uint64_t>(0x9F6BDECED846));
        EXPECT_EQ(TimeTextOf(inspection), "2022-02-22T19:22:22.0000000Z");
    }
    const GuidInspection inspection = InspectGuid(version7);
    // Version 7 keeps its milliseconds in the first 48 bits: Data1 017F22E2 followed by Data2
    // 79B0. The text then has three decimals, against seven for counts of 100 nanoseconds.
    EXPECT_EQ(inspection.unixMilliseconds, std::optional<std::uint64_t>(0x017F22E279B0));
    EXPECT_EQ(TimeTextOf(inspection), "2022-02-22T19:22:22.000Z");
}

TEST(VariantName, NamesEachVariant) {
    EXPECT_EQ(VariantName(GuidVariant::kNcs), "NCS");
    EXPECT_EQ(VariantName(GuidVariant::kRfc9562), "RFC 9562");
    EXPECT_EQ(VariantName(GuidVariant::kMicrosoft), "Microsoft");
    EXPECT_EQ(VariantName(GuidVariant::kFuture), "future");
}

enum class TimeUnit { k100Nanoseconds, kMilliseconds };

struct PythonTimeCase {
    TimeUnit unit;
    std::uint64_t count;
    const char* text;
};

const PythonTimeCase kPythonTimeCases[] = {
#include "datetime_text_cases.inc"
};

TEST(UtcTimeText, AgreesWithPythonFrom1582ToTheLargestCounts) {
    for (const PythonTimeCase& c : kPythonTimeCases) {
        const std::string text = c.unit == TimeUnit::k100Nanoseconds
                                     ? FormatGregorianTime(c.count)
                                     : FormatUnixMilliseconds(c.count);
        EXPECT_EQ(text, c.text) << c.count;
    }
}

// Every day from 1582-10-15 on for 3,000 years, against a calendar that steps one day at a time.
TEST(UtcTimeText, CountsEveryDayOfThreeThousandYears) {
    // 86,400 seconds of 10,000,000 ticks each. Three thousand years of them come to about 9.5e17,
    // well within 64 bits.
    constexpr std::uint64_t kTicksPerDay = 864000000000;
    int year = 1582, month = 10, day = 15;
    for (std::uint64_t days = 0; year < 4582; ++days) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02dT23:59:59.9999999Z", year, month,
                      day);
        // Tests the last tick of each day: with days = 0 that is 863999999999, still 1582-10-15,
        // while one tick more would be the 16th. ASSERT stops at the first wrong day, as the days
        // after it would probably fail as well.
        ASSERT_EQ(FormatGregorianTime((days + 1) * kTicksPerDay - 1), expected);
        // Worked out anew for each day because the year changes inside the loop: 2000 has a 29
        // February, 1900 and 2100 have none.
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (++day > monthDays[month - 1]) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

}  // namespace
}  // namespace morvik
