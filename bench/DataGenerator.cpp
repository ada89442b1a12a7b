#include "DataGenerator.h"

#include <array>
#include <charconv>
#include <string>

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 20;

// splitmix64: small, fast, and the same sequence everywhere.
class TRandom {
  public:
    explicit TRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // In [0, bound); the multiply-and-shift mapping has a bias far below what
    // a benchmark could notice, and needs no rejection loop.
    unsigned Below(unsigned bound) {
        return static_cast<unsigned>((static_cast<unsigned __int128>(Next()) * bound) >> 64);
    }
    bool OneIn(unsigned n) { return Below(n) == 0; }
    // A uniform double in [0, 1), from the top 53 bits.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
    // Index into a table of weights that sum to 100.
    template <std::size_t N>
    unsigned Weighted(const std::array<unsigned, N>& percent) {
        unsigned roll = Below(100);
        for (unsigned i = 0; i + 1 < N; ++i) {
            if (roll < percent[i]) return i;
            roll -= percent[i];
        }
        return N - 1;
    }

  private:
    std::uint64_t state_;
};

// Numbers of integer digits 1..4 and of fraction digits 0..4, in percent.
constexpr std::array<unsigned, 4> kIntegerDigitWeights = {15, 20, 30, 35};
constexpr std::array<unsigned, 5> kFractionDigitWeights = {10, 10, 20, 25, 35};
constexpr unsigned kTypicalNegativeOneIn = 5;
constexpr unsigned kTypicalExponentOneIn = 200;
constexpr unsigned kLargestTypicalExponent = 6;
constexpr unsigned kFewestPerLine = 4;
constexpr unsigned kMostPerLine = 12;

void AppendTypical(TRandom& random, std::string& out) {
    if (random.OneIn(kTypicalNegativeOneIn)) out += '-';
    const unsigned integerDigits = 1 + random.Weighted(kIntegerDigitWeights);
    // Users write "0.75" but not "075": only a lone integer digit may be 0.
    out += static_cast<char>(integerDigits == 1 ? '0' + random.Below(10) : '1' + random.Below(9));
    for (unsigned i = 1; i < integerDigits; ++i) out += static_cast<char>('0' + random.Below(10));
    const unsigned fractionDigits = random.Weighted(kFractionDigitWeights);
    if (fractionDigits > 0) {
        out += '.';
        for (unsigned i = 0; i < fractionDigits; ++i)
            out += static_cast<char>('0' + random.Below(10));
    }
    if (random.OneIn(kTypicalExponentOneIn)) {
        // Small exponents, as in "1.5e-3", so the totals stay of a user's size.
        out += random.OneIn(2) ? "e-" : "e";
        out += static_cast<char>('1' + random.Below(kLargestTypicalExponent));
    }
}

// Decimal exponents of the long numbers: %.17g writes 10^-5 and below and
// 10^17 and above in exponent form, so about a third of this range has one.
constexpr int kLowestLongExponent = -9;
constexpr int kHighestLongExponent = 21;
constexpr unsigned kLongNegativeOneIn = 3;
constexpr int kLongSignificantDigits = 17;

double PowerOfTen(int exponent) {
    double power = 1.0;
    for (int i = 0; i < exponent; ++i) power *= 10.0;
    for (int i = 0; i > exponent; --i) power /= 10.0;
    return power;
}

void AppendLong(TRandom& random, std::string& out) {
    static const auto powers = [] {
        std::array<double, kHighestLongExponent - kLowestLongExponent + 1> table{};
        for (int e = kLowestLongExponent; e <= kHighestLongExponent; ++e)
            table[e - kLowestLongExponent] = PowerOfTen(e);
        return table;
    }();
    const double mantissa = 1.0 + 9.0 * random.Unit();
    double value = mantissa * powers[random.Below(powers.size())];
    if (random.OneIn(kLongNegativeOneIn)) value = -value;
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                                   kLongSignificantDigits)
                         .ptr);
}

}  // namespace

bool ParseDataKind(std::string_view name, TDataKind& kind) {
    if (name == "typical") {
        kind = TDataKind::Typical;
        return true;
    }
    if (name == "long") {
        kind = TDataKind::Long;
        return true;
    }
    return false;
}

void GenerateData(const TDataRequest& request, const TChunkSink& sink) {
    TRandom random(request.Seed);
    std::string chunk;
    chunk.reserve(kChunkSize + 64);
    unsigned leftOnLine = 0;
    for (std::uint64_t i = 0; i < request.Count; ++i) {
        if (request.Kind == TDataKind::Typical) {
            // Drawn even for one number a line, so both layouts hold the same numbers.
            if (leftOnLine == 0) {
                if (i > 0) chunk += '\n';
                leftOnLine = kFewestPerLine + random.Below(kMostPerLine - kFewestPerLine + 1);
            } else {
                chunk += request.OnePerLine ? '\n' : ' ';
            }
            --leftOnLine;
            AppendTypical(random, chunk);
        } else {
            if (i > 0) chunk += '\n';
            AppendLong(random, chunk);
        }
        if (chunk.size() >= kChunkSize) {
            sink(chunk);
            chunk.clear();
        }
    }
    if (request.Count > 0) chunk += '\n';
    if (!chunk.empty()) sink(chunk);
}
