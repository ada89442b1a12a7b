// The conversion of a scanned datum alone: the exact fast route that DatumValue
// takes where it can, against the standard library's general conversion, on
// data shaped like the two kinds of generated file.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "DatumValue.h"

namespace {

constexpr std::size_t kDatumCount = 1 << 16;

// Like the typical file: up to 8 digits, up to 4 of them after the point.
std::vector<TScannedDatum> TypicalData() {
    std::mt19937_64 random(1);
    std::vector<TScannedDatum> data(kDatumCount);
    for (TScannedDatum& datum : data) {
        datum.Digits = 1 + random() % 99'999'999;
        datum.Scale = -static_cast<std::int64_t>(random() % 5);
        datum.Negative = random() % 5 == 0;
    }
    return data;
}

// Like the long file: 17 digits (most beyond 2^53) and exponents of doubles
// from 1e-9 to 1e21.
std::vector<TScannedDatum> LongData() {
    std::mt19937_64 random(2);
    std::vector<TScannedDatum> data(kDatumCount);
    for (TScannedDatum& datum : data) {
        datum.Digits = 10'000'000'000'000'000u + random() % 90'000'000'000'000'000u;
        datum.Scale = -16 + static_cast<std::int64_t>(random() % 31) - 9;
        datum.Negative = random() % 3 == 0;
    }
    return data;
}

void ReportRate(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kDatumCount));
}

void BM_DatumValue(benchmark::State& state, std::vector<TScannedDatum> (*makeData)()) {
    const std::vector<TScannedDatum> data = makeData();
    for (auto _ : state) {
        for (const TScannedDatum& datum : data) benchmark::DoNotOptimize(DatumValue(datum));
    }
    ReportRate(state);
}

void BM_DecimalToDoubleGeneral(benchmark::State& state, std::vector<TScannedDatum> (*makeData)()) {
    const std::vector<TScannedDatum> data = makeData();
    for (auto _ : state) {
        for (const TScannedDatum& datum : data)
            benchmark::DoNotOptimize(DecimalToDoubleGeneral(datum.Digits, datum.Scale));
    }
    ReportRate(state);
}

BENCHMARK_CAPTURE(BM_DatumValue, typical, TypicalData);
BENCHMARK_CAPTURE(BM_DatumValue, long, LongData);
BENCHMARK_CAPTURE(BM_DecimalToDoubleGeneral, typical, TypicalData);
BENCHMARK_CAPTURE(BM_DecimalToDoubleGeneral, long, LongData);

}  // namespace
