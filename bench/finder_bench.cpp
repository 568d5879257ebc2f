// Google Benchmark for the GUID finder: bytes per second of FindGuids over the mingw-w64 headers
// (every file under MORVIK_MINGW_INCLUDE_DIR, concatenated in path order), and of a GuidFinder fed
// the same text in 64 KB pieces as morvik-cli reads files. Without the headers, a generated text
// of the same kind stands in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "finder/guid_finder.h"
#include "forms/guid_forms.h"

namespace {

// Returns an empty string when the folder is missing: the error_code overload then reports an
// error instead of throwing, and the loop never starts. Text relies on this to fall back to
// MakeText.
std::string ReadHeaders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file()) files.push_back(it->path());
    }
    // Directory iteration has no set order; sorting gives the same text on each run over the same
    // headers.
    std::sort(files.begin(), files.end());
    std::string text;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
}

// About 16 MB of header-like text: comments, declarations, a GUID in each of the common
// conventions now and then.
std::string MakeText() {
    std::string text;
    // A fixed seed, so that repeated runs of one build measure the same text.
    std::uint32_t state = 12345;
    auto next = [&state] {
        // A linear congruential step, taken modulo 2^32 by unsigned wrap-around. The lowest bits
        // of such a generator repeat after few steps, so the shift drops eight of them and leaves
        // values below 2^24.
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    char line[256];
    // The size is checked only between whole blocks, so the text ends a little above 16,777,216
    // bytes and never in the middle of a declaration.
    while (text.size() < (16u << 20)) {
        const morvik::GUID guid = {next(),
                                   static_cast<std::uint16_t>(next()),
                                   static_cast<std::uint16_t>(next()),
                                   {static_cast<std::uint8_t>(next()), 1, 2, 3, 4, 5, 6,
                                    static_cast<std::uint8_t>(next())}};
        text += "/* Widget interface: draws the widget list and keeps the selection. */\n";
        for (int k = 0; k < 20; ++k) {
            std::snprintf(line, sizeof line,
                          "    virtual HRESULT STDMETHODCALLTYPE Draw%u(HDC hdc, const RECT *rc, "
                          "DWORD flags) = 0;\n#define WIDGET_FLAG_%u 0x%04X\n",
                          next() % 1000, next() % 1000, next() % 0xFFFF);
            text += line;
        }
        // The registry text is 38 characters with its braces; substr(1, 36) keeps the 32 digits
        // and 4 hyphens between them.
        text += "MIDL_INTERFACE(\"" + morvik::FormatRegistryText(guid).substr(1, 36) +
                "\")\nIWidget : public IUnknown\n{\n};\n";
        text += morvik::RenderGuidForm(guid, morvik::kDefineGuidForm) + "\n";
    }
    return text;
}

// Builds the text on the first call and keeps it for the whole run, so both benchmarks search the
// same bytes and the references they hold stay valid.
const std::string& Text() {
    static const std::string text = [] {
        std::string headers = ReadHeaders(MORVIK_MINGW_INCLUDE_DIR);
        return headers.empty() ? MakeText() : headers;
    }();
    return text;
}

void Report(benchmark::State& state, std::size_t found) {
    // Each iteration covers the whole text, so the bytes processed are iterations times its size.
    // The label's shift by 20 rounds down to whole megabytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Text().size()));
    state.SetLabel(std::to_string(Text().size() >> 20) + " MB, " + std::to_string(found) +
                   " GUIDs");
}

void BM_FindGuids(benchmark::State& state) {
    const std::string& text = Text();  // read before the clock starts
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<morvik::GuidOccurrence> occurrences = morvik::FindGuids(text);
        found = occurrences.size();
        // Makes the result count as used, so that the compiler cannot drop the search.
        benchmark::DoNotOptimize(occurrences.data());
    }
    Report(state, found);
}

// One finder and one vector serve all iterations: clear keeps the vector's capacity, so later
// passes rarely pay for its growth. The loop depends on Finish leaving the finder ready for a new
// text.
void BM_FinderIn64KbPieces(benchmark::State& state) {
    constexpr std::size_t kPiece = 64 * 1024;
    const std::string& text = Text();
    std::size_t found = 0;
    std::vector<morvik::GuidOccurrence> occurrences;
    morvik::GuidFinder finder;
    for (auto _ : state) {
        occurrences.clear();
        // substr cuts the last piece to what is left: 150,000 bytes are fed as 65,536, 65,536 and
        // 18,928.
        for (std::size_t at = 0; at < text.size(); at += kPiece) {
            finder.Feed(std::string_view(text).substr(at, kPiece), occurrences);
        }
        // Finish can still add to the vector, so the count is taken after it.
        finder.Finish(occurrences);
        found = occurrences.size();
        benchmark::DoNotOptimize(occurrences.data());
    }
    Report(state, found);
}

}  // namespace

BENCHMARK(BM_FindGuids)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinderIn64KbPieces)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
