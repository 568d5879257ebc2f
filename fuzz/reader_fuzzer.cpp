// libFuzzer target for the reader.
//
// Input layout: the first byte picks the lead-byte test (even: the single-byte default; odd: a test
// shaped like code page 932's, lead bytes 0x81-0x9F and 0xE0-0xFC); the remaining bytes are the
// text. libFuzzer hands over an exactly sized heap buffer, so the text ends where the allocation
// ends and AddressSanitizer reports any read past it, also after a trailing lead byte.
//
// Checks, each aborting on failure:
// - the lead-byte test changes nothing but `marker`, and `marker` is a plain substring search
//   wherever the test cannot matter;
// - a successful reading has prefix or brace set;
// - the form selected keeps the previous form exactly when the marker stands without a prefix, and
//   is otherwise the same whatever the previous form;
// - the GUID read, rendered in the form selected, reads back to the same GUID, and that text
//   selects its form again whatever the previous form (a rendered form never keeps the previous
//   one);
// - the scanner fed the text in pieces reads it exactly as ParseGuidText reads the whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "forms/guid_forms.h"
#include "forms/guid_reader.h"
#include "fuzz_check.h"

namespace {

using morvik::GuidForm;
using morvik::ScanResult;

bool IsCodePage932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool HasLeadByte(std::string_view text, morvik::LeadByteTest isLeadByte) {
    for (char c : text) {
        if (isLeadByte(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

// As SameReading, but for the marker, which a lead-byte test may change.
bool SameReadingApartFromMarker(const ScanResult& a, const ScanResult& b) {
    return a.ok == b.ok && a.prefix == b.prefix && a.brace == b.brace &&
           (!a.ok || a.guid == b.guid);
}

constexpr GuidForm kForms[] = {morvik::kImplementOleCreateForm, morvik::kDefineGuidForm,
                               morvik::kStaticConstGuidForm, morvik::kRegistryForm};

void CheckRoundTrip(const ScanResult& reading, morvik::LeadByteTest isLeadByte) {
    FUZZ_CHECK(reading.prefix || reading.brace);

    const bool keepsPrevious = reading.marker && !reading.prefix;
    const GuidForm independent = morvik::SelectGuidForm(morvik::kFirstGuidForm, reading);
    for (GuidForm previous : kForms) {
        const GuidForm selected = morvik::SelectGuidForm(previous, reading);
        FUZZ_CHECK(selected >= morvik::kFirstGuidForm && selected <= morvik::kLastGuidForm);
        FUZZ_CHECK(keepsPrevious ? selected == previous : selected == independent);

        const std::string rendered = morvik::RenderGuidForm(reading.guid, selected);
        const ScanResult back = morvik::ParseGuidText(rendered, isLeadByte);
        FUZZ_CHECK(back.ok);
        FUZZ_CHECK(back.guid == reading.guid);
        for (GuidForm other : kForms) FUZZ_CHECK(morvik::SelectGuidForm(other, back) == selected);
    }
}

// The scanner reads the text in pieces, cut where the text's own bytes say, exactly as the whole:
// morvik-cli reads its files so.
void CheckReadInPieces(std::string_view text, morvik::LeadByteTest isLeadByte, unsigned seed,
                       const ScanResult& whole) {
    morvik::GuidTextScanner scanner(isLeadByte);
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size(); ++n) {
        const unsigned char cue = static_cast<unsigned char>(text[(n * 7 + seed) % text.size()]);
        const std::size_t length = std::min<std::size_t>(1 + (cue + seed) % 24, text.size() - at);
        // Each piece in an allocation of its own size, so that AddressSanitizer sees any read
        // past a piece's end.
        const std::unique_ptr<char[]> piece(new char[length]);
        std::memcpy(piece.get(), text.data() + at, length);
        scanner.Feed(std::string_view(piece.get(), length));
        at += length;
    }
    const ScanResult pieces = scanner.Finish();
    FUZZ_CHECK(morvik::SameReading(pieces, whole));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        FUZZ_CHECK(!morvik::ParseGuidText(std::string_view()).ok);
        return 0;
    }
    const morvik::LeadByteTest isLeadByte =
        (data[0] & 1) != 0 ? IsCodePage932LeadByte : morvik::NoLeadBytes;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const ScanResult reading = morvik::ParseGuidText(text, isLeadByte);
    const ScanResult plain = morvik::ParseGuidText(text);
    FUZZ_CHECK(plain.marker == (text.find("DEFINE_GUID") != std::string_view::npos));
    FUZZ_CHECK(SameReadingApartFromMarker(reading, plain));
    FUZZ_CHECK(!reading.marker || plain.marker);
    if (!HasLeadByte(text, isLeadByte)) FUZZ_CHECK(reading.marker == plain.marker);

    if (reading.ok) CheckRoundTrip(reading, isLeadByte);
    CheckReadInPieces(text, isLeadByte, data[0] >> 1, reading);
    return 0;
}
