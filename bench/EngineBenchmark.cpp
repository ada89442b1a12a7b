// The reader and the whole run over generated files: time per datum and bytes
// per second, on a memory file and on a disk file with a warm and a cold cache;
// the scan of a chunk in memory and the adding alone. What depends on the
// processor runs once for each kernel it has.

#include <benchmark/benchmark.h>

#include "BenchmarkFiles.h"
#include "DataGenerator.h"
#include "DataReader.h"
#include "RunStatistics.h"
#include "RunningFigures.h"
#include "kernels/Kernel.h"

#include <cstdio>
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
// pipeline worker does it: no reads, no adding.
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
    for (auto _ : state) {
        TDataReader reader = TDataReader::OfBytes(bytes, size);
        const TDataReader::TValues read = reader.NextValues(values.data(), values.size());
        benchmark::DoNotOptimize(values.data());
        if (read.Stop != rrEnd || read.Count != request.Count) {
            state.SkipWithError("the chunk was not read to its end");
            break;
        }
    }
    state.counters["per_datum"] = benchmark::Counter(
        static_cast<double>(request.Count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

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

// Runs `body` with `kernel` active: the readers and running figures it makes
// use that kernel.
template <class... Arguments>
auto WithKernel(const kernels::TKernel* kernel, void (*body)(benchmark::State&, Arguments...),
                Arguments... arguments) {
    return [=](benchmark::State& state) {
        const kernels::TKernelInUse use(*kernel);
        body(state, arguments...);
    };
}

// Everything a kernel does runs once for each kernel the processor has,
// named by it (".../avx512"); a kernel it lacks is named on standard error.
// Cold disk files measure the disk: they run with the active kernel only.
bool RegisterEngineBenchmarks() {
    for (const TFileCase& c : kFileCases) {
        const std::string name = std::string("BM_ReaderNext/") + c.Name;
        // Wall time: a cold pass waits for the disk, which CPU time hides.
        benchmark::RegisterBenchmark(name.c_str(), BM_ReaderNext, c.Kind, c.Storage)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const kernels::TKernel* kernel : kernels::KnownKernels()) {
        const std::string suffix = std::string("/") + kernel->Name;
        if (!kernel->Available()) {
            std::fprintf(stderr, "shulan_bench: skipping the %s kernel: this processor lacks it\n",
                         kernel->Name);
            continue;
        }
        benchmark::RegisterBenchmark(("BM_ConvertChunk/typical" + suffix).c_str(),
                                     WithKernel(kernel, BM_ConvertChunk, TDataKind::Typical));
        benchmark::RegisterBenchmark(("BM_ConvertChunk/long" + suffix).c_str(),
                                     WithKernel(kernel, BM_ConvertChunk, TDataKind::Long));
        benchmark::RegisterBenchmark(("BM_AddInFileOrder" + suffix).c_str(),
                                     WithKernel(kernel, BM_AddInFileOrder))
            ->Unit(benchmark::kMicrosecond);
        for (const TFileCase& c : kFileCases) {
            if (c.Storage == TStorage::DiskCold && kernel != &kernels::ActiveKernel()) continue;
            const std::string name = std::string("BM_RunStatistics/") + c.Name + suffix;
            benchmark::RegisterBenchmark(name.c_str(),
                                         WithKernel(kernel, BM_RunStatistics, c.Kind, c.Storage))
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}

const bool registered = RegisterEngineBenchmarks();

}  // namespace
