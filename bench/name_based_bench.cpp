// Google Benchmark for name-based GUIDs: SHA-1 and MD5 throughput over messages from one block to
// a megabyte, and the time of one name-based GUID, one inspection and one time text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "uuid/guid_inspection.h"
#include "uuid/md5.h"
#include "uuid/name_based_guid.h"
#include "uuid/sha1.h"
#include "uuid/utc_time_text.h"

namespace {

// Times a complete hash, with a fresh object each iteration because Finish ends a message. Padding
// is included and weighs most on short input: a 64-byte message fills one block, and its padding
// takes a second.
template <typename Hash>
void BM_Hash(benchmark::State& state) {
    // Built outside the loop, so filling it is not timed.
    const std::string message(static_cast<std::size_t>(state.range(0)), 'a');
    for (auto _ : state) {
        Hash hash;
        hash.Update(message);
        auto digest = hash.Finish();
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The hash comes from the last argument of BENCHMARK_CAPTURE; the namespace and the 15-byte name
// stay fixed, so the two results differ by the hash alone.
void BM_NameBasedGuid(benchmark::State& state, morvik::NameHash hash) {
    for (auto _ : state) {
        morvik::GUID guid = morvik::NameBasedGuid(morvik::kNamespaceDns, "www.example.com", hash);
        benchmark::DoNotOptimize(guid);
    }
}

// RFC 9562's example of version 1.
const morvik::GUID kVersion1 = {
    0xC232AB00, 0x9414, 0x11EC, {0xB3, 0xC8, 0x9F, 0x6B, 0xDE, 0xCE, 0xD8, 0x46}};

void BM_InspectGuid(benchmark::State& state) {
    for (auto _ : state) {
        morvik::GuidInspection inspection = morvik::InspectGuid(kVersion1);
        benchmark::DoNotOptimize(inspection);
    }
}

void BM_FormatGregorianTime(benchmark::State& state) {
    for (auto _ : state) {
        // The timestamp inside kVersion1: 0x1EC from its third field without the version digit 1,
        // then 0x9414, then 0xC232AB00.
        std::string text = morvik::FormatGregorianTime(0x1EC9414C232AB00);
        benchmark::DoNotOptimize(text);
    }
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Hash, morvik::Sha1)->Arg(64)->Arg(1024)->Arg(65536)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_Hash, morvik::Md5)->Arg(64)->Arg(1024)->Arg(65536)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_NameBasedGuid, version5_sha1, morvik::NameHash::kSha1);
BENCHMARK_CAPTURE(BM_NameBasedGuid, version3_md5, morvik::NameHash::kMd5);
BENCHMARK(BM_InspectGuid);
BENCHMARK(BM_FormatGregorianTime);

BENCHMARK_MAIN();
