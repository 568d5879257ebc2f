#include "uuid/utc_time_text.h"

namespace morvik {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// From 1582-10-15 to 1970-01-01: 141427 days.
constexpr std::int64_t kGregorianToUnixSeconds = 141427 * kSecondsPerDay;

struct CivilDate {
    std::int64_t year;
    int month;  // 1 to 12
    int day;    // 1 to 31
};

// The proleptic Gregorian date `days` days after 1970-01-01 (before it, when negative), in plain
// integer arithmetic. The year is counted from March, so that the leap day is the last day of its
// year, and in eras of 400 years, which all have 146097 days.
CivilDate DateOfDay(std::int64_t days) {
    // Days since 0000-03-01, the first day of an era.
    const std::int64_t sinceEraStart = days + 719468;
    const std::int64_t era = (sinceEraStart >= 0 ? sinceEraStart : sinceEraStart - 146096) / 146097;
    const std::int64_t dayOfEra = sinceEraStart - era * 146097;  // 0 to 146096
    // 365 days a year, less the leap days of every 4th year, plus those of every 100th but the
    // last day of the era.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // 0 to 399
    const std::int64_t dayOfYear =
        dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);  // 0 to 365
    // The months from March have 31, 30, 31, 30, 31 days, twice, then 31 and 28 or 29: 153 days
    // every 5 months.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;  // 0 to 11
    CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = era * 400 + yearOfEra + (date.month <= 2 ? 1 : 0);
    return date;
}

void AppendDigits(std::string& text, std::uint64_t value, int width) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int fill = count; fill < width; ++fill) text += '0';
    while (count > 0) text += digits[--count];
}

// `unixSeconds` may lie before 1970; the dates of GUIDs never lie before year 1.
std::string FormatUtcTime(std::int64_t unixSeconds, std::uint64_t fraction, int fractionDigits) {
    std::int64_t days = unixSeconds / kSecondsPerDay;
    std::int64_t secondOfDay = unixSeconds % kSecondsPerDay;
    if (secondOfDay < 0) {
        // Division rounds towards zero; the day of a time before 1970 is the one below.
        --days;
        secondOfDay += kSecondsPerDay;
    }
    const CivilDate date = DateOfDay(days);
    std::string text;
    if (date.year > 9999) text += '+';
    AppendDigits(text, static_cast<std::uint64_t>(date.year), 4);
    text += '-';
    AppendDigits(text, static_cast<std::uint64_t>(date.month), 2);
    text += '-';
    AppendDigits(text, static_cast<std::uint64_t>(date.day), 2);
    text += 'T';
    AppendDigits(text, static_cast<std::uint64_t>(secondOfDay / 3600), 2);
    text += ':';
    AppendDigits(text, static_cast<std::uint64_t>(secondOfDay / 60 % 60), 2);
    text += ':';
    AppendDigits(text, static_cast<std::uint64_t>(secondOfDay % 60), 2);
    text += '.';
    AppendDigits(text, fraction, fractionDigits);
    text += 'Z';
    return text;
}

}  // namespace

std::string FormatGregorianTime(std::uint64_t hundredNanoseconds) {
    constexpr std::uint64_t kPerSecond = 10000000;
    // Whole seconds are taken while the count is still unsigned, so that the fraction is never
    // negative; every second count of 64 bits over 10^7 fits the signed type.
    const auto seconds = static_cast<std::int64_t>(hundredNanoseconds / kPerSecond);
    return FormatUtcTime(seconds - kGregorianToUnixSeconds, hundredNanoseconds % kPerSecond, 7);
}

std::string FormatUnixMilliseconds(std::uint64_t milliseconds) {
    constexpr std::uint64_t kPerSecond = 1000;
    return FormatUtcTime(static_cast<std::int64_t>(milliseconds / kPerSecond),
                         milliseconds % kPerSecond, 3);
}

}  // namespace morvik
