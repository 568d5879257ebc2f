// Compares what the compilers made of each pasted form with what the platform makes of the
// registry text Morvik wrote for the same GUID: on Windows, CLSIDFromString; elsewhere a strict
// reading of the registry layout that shares no code with Morvik's reader.
#include <cstdio>
#include <cstring>
#include <string>

#include "form_check.h"

#ifdef _WIN32
#include <objbase.h>
#endif

namespace {

#ifdef _WIN32
bool JudgeRegistryText(const char* text, GUID& guid) {
    // Widens char by char, which is enough for the ASCII characters of a registry text.
    std::wstring wide(text, text + std::strlen(text));
    return ::CLSIDFromString(wide.c_str(), &guid) == NOERROR;
}
#else
// Returns -1 for anything but a hex digit, which keeps a bad character apart from the digit 0.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and nothing else.
bool JudgeRegistryText(const char* text, GUID& guid) {
    const char layout[] = "{########-####-####-####-############}";
    // sizeof counts the closing zero byte, hence the - 1: the text must have exactly 38
    // characters. The loop can then index it by the layout's positions without running past its
    // end.
    if (std::strlen(text) != sizeof layout - 1) return false;
    unsigned char bytes[16];
    int nibble = 0;
    for (std::size_t i = 0; layout[i] != '\0'; ++i) {
        if (layout[i] != '#') {
            if (text[i] != layout[i]) return false;
            continue;
        }
        const int value = HexValue(text[i]);
        if (value < 0) return false;
        // The even digit assigns the high half and so sets the byte for the first time; the odd
        // one adds the low half. "0A" gives 0x00, then 0x0A. The layout's 32 digits fill all 16
        // bytes.
        if (nibble % 2 == 0)
            bytes[nibble / 2] = static_cast<unsigned char>(value << 4);
        else
            bytes[nibble / 2] = static_cast<unsigned char>(bytes[nibble / 2] | value);
        ++nibble;
    }
    // The text has the highest byte first, so the fields are built by shifts, which give the same
    // values on any byte order: 0A 1B 2C 3D becomes 0x0A1B2C3D. Data4 is a plain run of bytes and
    // is copied as it stands.
    guid.Data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                 (uint32_t{bytes[2]} << 8) | bytes[3];
    guid.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    std::memcpy(guid.Data4, bytes + 8, 8);
    return true;
}
#endif

// Prints the bytes in memory order, the order memcmp compares. On a little-endian machine a Data1
// of 0x0A1B2C3D therefore shows as 3d2c1b0a.
std::string Hex(const GUID& guid) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&guid);
    std::string text;
    char pair[3];
    for (std::size_t i = 0; i < sizeof guid; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// Checks one table of compiled forms; returns the number of mismatches and counts the forms.
int CheckCases(const char* language, const FormCase* cases, unsigned count, int& formsChecked) {
    int failures = 0;
    for (unsigned i = 0; i < count; ++i) {
        GUID judged;
        // An unreadable text counts as one failure and its forms are skipped, because there is no
        // GUID to compare them with.
        if (!JudgeRegistryText(cases[i].registry, judged)) {
            std::printf("%s case %u: the platform does not read %s\n", language, i,
                        cases[i].registry);
            ++failures;
            continue;
        }
        const GUID* forms[] = {cases[i].form1, cases[i].form2, cases[i].form3};
        for (int f = 0; f < 3; ++f) {
            // A null form does not exist in that language, so it is neither a failure nor part of
            // the count.
            if (forms[f] == nullptr) continue;
            ++formsChecked;
            // Comparing raw memory works because the fields, 4 + 2 + 2 + 8 bytes, leave no
            // padding.
            if (std::memcmp(forms[f], &judged, sizeof judged) != 0) {
                std::printf("%s case %u, form %d: compiled %s, but %s is %s\n", language, i, f + 1,
                            Hex(*forms[f]).c_str(), cases[i].registry, Hex(judged).c_str());
                ++failures;
            }
        }
    }
    return failures;
}

}  // namespace

int main() {
    int formsChecked = 0;
    int failures = CheckCases("C", c_form_cases, c_form_case_count, formsChecked);
    // formsChecked runs on from the C table, so the summary gives the total for both languages.
    failures += CheckCases("C++", cpp_form_cases, cpp_form_case_count, formsChecked);
    std::printf("%u GUIDs in C, %u in C++: %d compiled forms checked, %d mismatches\n",
                c_form_case_count, cpp_form_case_count, formsChecked, failures);
    // Empty tables would yield no mismatches, so success also requires at least one C case and as
    // many cases in C++.
    const bool complete = c_form_case_count > 0 && cpp_form_case_count == c_form_case_count;
    return failures == 0 && complete ? 0 : 1;
}
