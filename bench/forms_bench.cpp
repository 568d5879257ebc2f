// Google Benchmark for the writer: RenderGuidForm for each of the four forms, and the three text
// blocks the forms are made of. Reports time per call and bytes written per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "forms/guid_forms.h"

namespace {

// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}, the GUID of the documented examples.
const morvik::GUID kGuid = {
    0x0A1B2C3D, 0x00E5, 0x4F60, {0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5}};

template <typename Render>
void RunRender(benchmark::State& state, Render render) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = render(kGuid);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
    state.SetLabel(std::to_string(bytes) + " bytes");
}

void BM_RenderGuidForm(benchmark::State& state, morvik::GuidForm form) {
    RunRender(state,
              [form](const morvik::GUID& guid) { return morvik::RenderGuidForm(guid, form); });
}

void BM_FormatRegistryText(benchmark::State& state) {
    RunRender(state, morvik::FormatRegistryText);
}

void BM_FormatValueList(benchmark::State& state) {
    RunRender(state, morvik::FormatValueList);
}

void BM_FormatBracedValueList(benchmark::State& state) {
    RunRender(state, morvik::FormatBracedValueList);
}

}  // namespace

BENCHMARK_CAPTURE(BM_RenderGuidForm, 1_implement_olecreate, morvik::kImplementOleCreateForm);
BENCHMARK_CAPTURE(BM_RenderGuidForm, 2_define_guid, morvik::kDefineGuidForm);
BENCHMARK_CAPTURE(BM_RenderGuidForm, 3_static_const_guid, morvik::kStaticConstGuidForm);
BENCHMARK_CAPTURE(BM_RenderGuidForm, 4_registry, morvik::kRegistryForm);
BENCHMARK(BM_FormatRegistryText);
BENCHMARK(BM_FormatValueList);
BENCHMARK(BM_FormatBracedValueList);

BENCHMARK_MAIN();
