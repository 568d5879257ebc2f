// Google Benchmark for the reader: ParseGuidText on the four rendered forms of one GUID, and on
// 32 KB of pasted C++ source. Reports time per call and bytes per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "forms/guid_forms.h"
#include "forms/guid_reader.h"

namespace {

// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}, the GUID of the documented examples.
const morvik::GUID kGuid = {
    0x0A1B2C3D, 0x00E5, 0x4F60, {0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5}};

constexpr std::size_t kSourceBytes = 32 * 1024;

// Deterministic stand-in for a page of pasted source: comments, identifiers, hex constants and, a
// third of the way in, one GUID in the DEFINE_GUID form. CR LF line breaks, as the edit box holds.
// (The reader is coarse: it collects from the first "{" on, so this text reads as some GUID made
// of the hex letters and digits that follow, not as the embedded one. Only the time matters here.)
std::string MakePastedSource() {
    static const char* const kLines[] = {
        "// CWidgetView%u: draws the widget list and keeps the selection in step with the model.",
        "#include \"widget_view_%u.h\"",
        "static const UINT kMaxItems%u = 0x%04X;  // limit of the list control",
        "void CWidgetView::OnPaint%u(CDC* pDC)",
        "{",
        "    CRect rcClient;",
        "    GetClientRect(&rcClient);",
        "    for (int nItem = 0; nItem < m_nCount; ++nItem) {",
        "        DrawItem(pDC, m_items[nItem + %u], RGB(0x%02X, 0x%02X, 0x%02X));  // colour by "
        "state",
        "    }",
        "    if (m_dwFlags & 0x%04X%02X%02Xu) m_bDirty = FALSE;",
        "}",
        "",
    };
    constexpr int kLineCount = sizeof kLines / sizeof kLines[0];

    // Each format takes what it needs from the front of (block number, byte, byte, byte).
    std::string text;
    text.reserve(kSourceBytes + 256);
    std::uint32_t state = 12345;  // fixed seed: the same text on every run
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xFFFFu;
    };
    bool guidWritten = false;
    for (unsigned line = 0; text.size() < kSourceBytes; ++line) {
        if (!guidWritten && text.size() >= kSourceBytes / 3) {
            text += morvik::RenderGuidForm(kGuid, morvik::kDefineGuidForm);
            text += "\r\n";
            guidWritten = true;
        }
        char buffer[160];
        const unsigned a = next(), b = next(), c = next();
        const int length = std::snprintf(buffer, sizeof buffer, kLines[line % kLineCount],
                                         line / kLineCount, a & 0xFF, b & 0xFF, c & 0xFF);
        text.append(buffer, static_cast<std::size_t>(length));
        text += "\r\n";
    }
    text.resize(kSourceBytes);
    return text;
}

void RunParse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        morvik::ScanResult result = morvik::ParseGuidText(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}

void BM_ParseGuidTextForm(benchmark::State& state, morvik::GuidForm form) {
    RunParse(state, morvik::RenderGuidForm(kGuid, form));
}

void BM_ParseGuidTextPastedSource(benchmark::State& state) {
    RunParse(state, MakePastedSource());
}

}  // namespace

BENCHMARK_CAPTURE(BM_ParseGuidTextForm, 1_implement_olecreate, morvik::kImplementOleCreateForm);
BENCHMARK_CAPTURE(BM_ParseGuidTextForm, 2_define_guid, morvik::kDefineGuidForm);
BENCHMARK_CAPTURE(BM_ParseGuidTextForm, 3_static_const_guid, morvik::kStaticConstGuidForm);
BENCHMARK_CAPTURE(BM_ParseGuidTextForm, 4_registry, morvik::kRegistryForm);
BENCHMARK(BM_ParseGuidTextPastedSource);

BENCHMARK_MAIN();
