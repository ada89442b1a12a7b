// The reader and the whole run over generated files: time per datum and bytes
// per second, on a memory file and on a disk file with a warm and a cold cache.

#include <benchmark/benchmark.h>

#include "BenchmarkFiles.h"
#include "DataGenerator.h"
#include "DataReader.h"
#include "RunStatistics.h"
#include "RunningFigures.h"

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void ReportRates(benchmark::State& state, const TBenchmarkFile& file) {
    const auto passes = static_cast<std::int64_t>(state.iterations());
    state.SetItemsProcessed(passes * static_cast<std::int64_t>(file.Count()));
    state.SetBytesProcessed(passes * static_cast<std::int64_t>(file.Bytes()));
    // Shown as seconds per datum ("6.2n" is 6.2 ns).
    state.counters["per_datum"] = benchmark::Counter(
        static_cast<double>(file.Count()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PrepareFile(benchmark::State& state, const TBenchmarkFile& file, TStorage storage) {
    if (storage != TStorage::DiskCold) return;
    state.PauseTiming();
    file.DropFromCache();
    state.ResumeTiming();
}

// `Next` until the data end: the scan and the conversion, nothing else.
void BM_ReaderNext(benchmark::State& state, TDataKind kind, TStorage storage) {
    const TBenchmarkFile& file = TBenchmarkFile::Get(kind, storage);
    for (auto _ : state) {
        PrepareFile(state, file, storage);
        TDataReader reader(file.Path());
        std::uint64_t count = 0;
        TReadResult result = reader.Next();
        for (; result.Kind == rrValue; result = reader.Next()) {
            benchmark::DoNotOptimize(result.Value);
            ++count;
        }
        if (result.Kind != rrEnd || count != file.Count()) {
            state.SkipWithError("the reader did not read the whole file");
            break;
        }
    }
    ReportRates(state, file);
}

// What the window's Execute and shulan-stats call.
void BM_RunStatistics(benchmark::State& state, TDataKind kind, TStorage storage) {
    const TBenchmarkFile& file = TBenchmarkFile::Get(kind, storage);
    for (auto _ : state) {
        PrepareFile(state, file, storage);
        TRunOutcome outcome = RunStatistics(file.Path());
        benchmark::DoNotOptimize(outcome);
        if (outcome.Kind != roDone ||
            outcome.Statistics.Count != static_cast<std::int64_t>(file.Count())) {
            state.SkipWithError("the run did not read the whole file");
            break;
        }
    }
    ReportRates(state, file);
}

// A chunk of bytes already in memory scanned and converted into values, as a
// pipeline worker does it: no reads, no adding. The argument is the widest
// scan allowed (where the processor has it): 0 portable, 1 SSSE3, 2 AVX-512.
void BM_ConvertChunk(benchmark::State& state, TDataKind kind) {
    std::string text;
    TDataRequest request;
    request.Kind = kind;
    request.Count = 100000;
    GenerateData(request, [&text](std::string_view chunk) { text += chunk; });
    text.append(TDataReader::kSentinelRoom, '\0');
    const std::size_t size = text.size() - TDataReader::kSentinelRoom;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::vector<double> values(size / 2 + 2);
    TDataReader::LimitVectorScan(static_cast<TDataReader::TVectorScan>(state.range(0)));
    for (auto _ : state) {
        TDataReader reader(bytes, size);
        const TDataReader::TValues read = reader.NextValues(values.data(), values.size());
        benchmark::DoNotOptimize(values.data());
        if (read.Stop != rrEnd || read.Count != request.Count) {
            state.SkipWithError("the chunk was not read to its end");
            break;
        }
    }
    TDataReader::LimitVectorScan(TDataReader::vsAvx512);
    state.counters["per_datum"] = benchmark::Counter(
        static_cast<double>(request.Count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_ConvertChunk, typical, TDataKind::Typical)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK_CAPTURE(BM_ConvertChunk, long, TDataKind::Long)->Arg(0)->Arg(1)->Arg(2);

// The adding alone: every value added in file order, each sum formed in 80
// bits and rounded to double, as the run's adding thread does it. However
// many cores convert, the run cannot go faster than this a number.
void BM_AddInFileOrder(benchmark::State& state) {
    std::vector<double> values(1 << 20);
    std::mt19937_64 random(1);
    for (double& v : values) v = static_cast<double>(random() % 20000000) / 1000.0 - 10000.0;
    for (auto _ : state) {
        TRunningFigures figures;
        figures.AddValues(values.data(), values.size());
        benchmark::DoNotOptimize(figures.Figures.Total);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
    state.counters["per_datum"] = benchmark::Counter(
        static_cast<double>(values.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddInFileOrder)->Unit(benchmark::kMicrosecond);

struct TFileCase {
    const char* Name;
    TDataKind Kind;
    TStorage Storage;
};
constexpr TFileCase kFileCases[] = {
    {"typical_memory", TDataKind::Typical, TStorage::Memory},
    {"typical_disk_warm", TDataKind::Typical, TStorage::DiskWarm},
    {"typical_disk_cold", TDataKind::Typical, TStorage::DiskCold},
    {"long_memory", TDataKind::Long, TStorage::Memory},
    {"long_disk_warm", TDataKind::Long, TStorage::DiskWarm},
    {"long_disk_cold", TDataKind::Long, TStorage::DiskCold},
};

bool RegisterEngineBenchmarks() {
    using TBody = void (*)(benchmark::State&, TDataKind, TStorage);
    const std::pair<const char*, TBody> bodies[] = {{"BM_ReaderNext", BM_ReaderNext},
                                                    {"BM_RunStatistics", BM_RunStatistics}};
    for (const auto& [prefix, body] : bodies) {
        for (const TFileCase& c : kFileCases) {
            const std::string name = std::string(prefix) + "/" + c.Name;
            // Wall time: a cold pass waits for the disk, which CPU time hides.
            benchmark::RegisterBenchmark(name.c_str(), body, c.Kind, c.Storage)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}

const bool registered = RegisterEngineBenchmarks();

}  // namespace
