// The reader's fast conversion against a plain reference, bit for bit.
//
// The reader takes short plain data several bytes at a time, keeps 17 digits
// in an integer, and converts with one exact double operation, or with the
// Eisel-Lemire step where that knows its result is correctly rounded, falling
// back to the standard library only for the rest. None of that may change a value. The reference
// below works from the text of each datum alone: it cuts the mantissa after 17 significant digits,
// applies the ±340 and sign rules, and hands "<digits>e<exponent>" to
// std::from_chars, which rounds correctly. Where a datum lies in its block
// decides which scan reads it, so the results, the bad data and the end of the
// data are also checked at every cut around a block end, read one datum at a
// time and in batches with each kernel's scan.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "DataReader.h"
#include "DatumValue.h"
#include "support/DoubleBits.h"
#include "support/Kernels.h"
#include "support/TempDir.h"
#include "system/SystemCalls.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::size_t kDigitsRead = 17;
constexpr long kWrittenExponentLimit = 340;
// The files below are read through a descriptor, as standard input is, in
// blocks of this size: many block ends for few data. A regular file named by
// its path goes through the same code in larger blocks.
constexpr std::size_t kBlock = TDataFile::kStreamReadSize;

// ---------------------------------------------------------------------------
// The reference: a datum's value worked out from its text.

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `text` is one complete datum: [+|-] digits [. digits] [(e|E) [+|-] digits].
double ReferenceValue(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';

    std::string mantissa;  // the digits on both sides of the point
    std::size_t integerDigits = std::string::npos;
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.')
            integerDigits = mantissa.size();
        else
            mantissa += text[i];
    }
    if (integerDigits == std::string::npos) integerDigits = mantissa.size();

    // Any written exponent of more than 6 digits (after its leading zeros) is
    // far beyond ±340; only its sign matters then.
    long written = 0;
    if (i < text.size()) {
        ++i;  // e or E
        bool exponentNegative = false;
        if (text[i] == '+' || text[i] == '-') exponentNegative = text[i++] == '-';
        std::string_view digits = text.substr(i);
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
        if (digits.size() > 6) {
            written = 1'000'000;
        } else if (!digits.empty()) {
            std::from_chars(digits.data(), digits.data() + digits.size(), written);
        }
        if (exponentNegative) written = -written;
    }

    const std::size_t first = mantissa.find_first_not_of('0');
    if (first == std::string::npos) return 0.0;  // +0 whatever the sign
    double magnitude;
    if (written > kWrittenExponentLimit) {
        magnitude = kInf;
    } else if (written < -kWrittenExponentLimit) {
        magnitude = 0.0;
    } else {
        // magnitude = significant × 10^exponent, the digits after the 17th
        // dropped without rounding.
        const std::string significant = mantissa.substr(first, kDigitsRead);
        const long exponent = static_cast<long>(integerDigits) - static_cast<long>(first) -
                              static_cast<long>(significant.size()) + written;
        const std::string scientific = significant + "e" + std::to_string(exponent);
        const auto [end, error] =
            std::from_chars(scientific.data(), scientific.data() + scientific.size(), magnitude);
        if (error == std::errc::result_out_of_range) {
            // significant × 10^exponent lies in [10^(order - 1), 10^order).
            const long order = exponent + static_cast<long>(significant.size());
            magnitude = order > 0 ? kInf : 0.0;
        }
    }
    return negative ? -magnitude : magnitude;
}

// The value of a file that holds only `text`, as the reader gives it.
double ReaderValue(const TempDir& dir, std::string_view text) {
    TDataReader reader(dir.Write("datum.txt", text));
    const TReadResult result = reader.Next();
    EXPECT_EQ(result.Kind, rrValue) << text;
    EXPECT_EQ(reader.Next().Kind, rrEnd) << text;
    return result.Value;
}

// ---------------------------------------------------------------------------
// Named cases: the reference itself must be right where rounding is hardest,
// or it could agree with a wrong reader.

struct HardCase {
    const char* name;
    const char* text;
    double value;
};

std::ostream& operator<<(std::ostream& out, const HardCase& c) {
    return out << c.name;
}

const HardCase kHardCases[] = {
    // 2^53 + 1 lies halfway between 2^53 and 2^53 + 2; the tie goes to the even
    // significand, 2^53.
    {"MidpointAboveTwoTo53TiesDown", "9007199254740993", 0x1p53},
    // 2^53 + 3 lies halfway between 2^53 + 2 (odd significand) and 2^53 + 4.
    {"MidpointTiesUpToEven", "9007199254740995", 0x1.0000000000002p53},
    // (2^53 + 1) / 2 = 2^52 + 0.5, halfway between 2^52 and 2^52 + 1.
    {"HalfIntegerMidpointTiesToEven", "4503599627370496.5", 0x1p52},
    // 0.1 above the midpoint: rounds up to 2^53 + 2.
    {"JustAboveMidpointRoundsUp", "9007199254740993.1", 0x1.0000000000001p53},
    // 21 digits: cut to 9007199254740993.0, exactly the midpoint, so the tie
    // rule gives 2^53, though the whole number lies above the midpoint.
    {"DigitsAfterTheSeventeenthAreDropped", "9007199254740993.00001", 0x1p53},
    // 10^23 = 2^23 · 5^23 and 5^23 needs 54 bits: an exact midpoint; ties to
    // even give 9.9999999999999992e22.
    {"TenToThe23IsAMidpoint", "1e23", 0x1.52d02c7e14af6p76},
    // 2^53 · 10^22 is exact in a double; 2^53 + 1 leaves the exact route.
    {"FastRouteEdgeExact", "9007199254740992e22", 0x1.0f0cf064dd592p126},
    {"FastRouteEdgePlusOne", "9007199254740993e22", 0x1.0f0cf064dd593p126},
    {"SeventeenDigitsTimesTenToTheMinus27", "123456789012345678e-27", 0x1.0f7bfe5e2538bp-33},
    // Half the smallest subnormal, 2^-1075, is 2.47032822920623272088...e-324:
    // the 17-digit text below it gives zero, the one above gives 2^-1074.
    {"BelowHalfSmallestSubnormalIsZero", "2.4703282292062327e-324", 0.0},
    {"AboveHalfSmallestSubnormalRoundsUp", "2.4703282292062328e-324", 0x1p-1074},
    // The largest subnormal and the smallest normal double.
    {"LargestSubnormal", "2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
    {"SmallestNormal", "2.2250738585072012e-308", 0x1p-1022},
    // Halfway between the largest double and 2^1024 is
    // 1.797693134862315807937...e308: below it the largest double, above infinity.
    {"LargestDouble", "1.7976931348623158e308", 0x1.fffffffffffffp1023},
    {"BeyondLargestDoubleIsInfinity", "1.7976931348623159e308", kInf},
    // The exact midpoint, written out to 309 digits: cut after 17 digits it is
    // 1.7976931348623158e308, so the largest double.
    {"MidpointToInfinityWrittenInFull",
     "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
     "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383"
     "676273854845817711531764475730270069855571366959622842914819860834936475292719074168444"
     "365510704342711559699508093042880177904174497792",
     0x1.fffffffffffffp1023},
    {"ExponentWithLeadingZeros", "1e000000000000000000000022", 1e22},
    {"EndlessExponentIsInfinity", "1e99999999999999999999999", kInf},
    {"EndlessNegativeExponentIsMinusZero", "-1e-99999999999999999999999", -0.0},
    // Written exponent 341 decides alone, whatever the mantissa.
    {"Exponent341IsInfinityForAnyMantissa", "0.0000000001e341", kInf},
    {"ExponentMinus341IsZeroForAnyMantissa", "1000000000e-341", 0.0},
    {"ZeroMantissaIsPlusZero", "-0.000e-5", 0.0},
};

class HardConversion : public ::testing::TestWithParam<HardCase> {};

TEST_P(HardConversion, ReferenceAndReaderGiveTheKnownDouble) {
    const HardCase& c = GetParam();
    TempDir dir;
    EXPECT_EQ(Bits(ReferenceValue(c.text)), Bits(c.value))
        << "reference " << Hex(ReferenceValue(c.text)) << ", want " << Hex(c.value);
    const double read = ReaderValue(dir, c.text);
    EXPECT_EQ(Bits(read), Bits(c.value)) << "reader " << Hex(read) << ", want " << Hex(c.value);
}

INSTANTIATE_TEST_SUITE_P(Conversion, HardConversion, ::testing::ValuesIn(kHardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Results, bad data and the end of the data must not depend on where a datum
// lies in its block: mid-block the reader takes a datum in one go, near a
// block end it goes byte by byte. Each text is read once with plenty of room
// after it, then shifted by white space to every cut around the first block
// end; every shift must give the same results.

struct PlacedText {
    const char* name;
    std::string_view text;
    // Whether the file ends right after the text: an unfinished datum then
    // reads as the end of the data, where white space after it would make it bad.
    bool endsTheFile = false;
};

std::ostream& operator<<(std::ostream& out, const PlacedText& c) {
    return out << c.name;
}

const PlacedText kPlacedTexts[] = {
    {"ShortData", "-12.5 3 .25 7. +0.0625e2 1e-3"},
    // Up to 15 digits the vector scan reads a datum, from 16 the eight-digit scan.
    {"FifteenAndSixteenDigits",
     "123456789012345 1234567890123456 -1.23456789012345 .123456789012345 -9.999999999999999"},
    {"ZerosWithSigns", "-0 -0.000 +0. 0 -.0 -0e5"},
    {"ManyShortData", "1 -2 3 .4 5. 6 77 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4"},
    // Four data at once: one refused in each place of a group of four, and
    // data that fill their 16 bytes to the last.
    {"RefusedInEveryPlaceOfFour",
     "1 2 3 4e1 5 6 7e1 8 9 10e1 11 12 13e1 -14 +15 .16 17. 1-2 18 19 20 1.2.3 21 22 23 +x 24"},
    {"DataFillingSixteenBytes",
     "-12345678.123456 123456789012345 +.12345678901234 -1234567890123.4 1 2 3 "
     "+12345678901234. -12345678901234567 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"},
    // Eight data at once: a datum refused in each place of a group of eight,
    // groups of eight and of more (the data that end in 64 bytes), and data
    // of 8 and 9 digits.
    {"RefusedInEveryPlaceOfEight",
     "1e1 2 3 4 5 6 7 8 9 1 2e1 3 4 5 6 7 8 9 1 2 3 4 5 6 7 -8.e1 9 1 2 3 4 5 6 7 8 9e1 "
     "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "
     "1 2 3 4 5 1-2 6 7 8 9 1 2 3 4 5 6 7 1.2.3 8 9 1 2 3 +- 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 "
     "1 2 3 4 5 6 7 8 -12345.678 +1234567.8 .12345678 12345678. -00000001 9 1 2 3 4 "
     "123456789 1 2 3 4 5 6 7 -1234.56789 1 2 3 4 5 6 7 0.00000001 -0.000000001 8 9"},
    // Four data of any form at once: doubles written in full with and
    // without exponents, a datum refused in each place of a group of four,
    // 19 mantissa digits (leading zeros among them) and 20, 17 significant
    // digits and 18, 8 exponent digits and 9, marks and signs out of place.
    {"GroupsOfFourOfEveryForm",
     "-4.5035996273704961e+19 0.48171951766801602 6400.7765320269846 9.9353018994573417e-06 "
     "1e5e6 1.5 2.5E-3 -3 12345678901234567 5.e-1 1.5e-3 2 3 1e5-2 4 5 6 1.2e3.4 7 8 9 e5 "
     "1 2 3 5e- 1 2 3 4 -.5E+007 00.12345678901234567 000.12345678901234567 "
     "99999999999999999 100000000000000000 -0.000e-999 1e999 1e-999 2e1000 1 2 "
     "+1.5e+1 -1.5e-1 1e+-1 1.5e1e 1 2 3 .e1 -e1 1e1 2e2 3e3 4e4 5e5 6e6 7e7 8e8 "
     "1e00000022 -1e000000022 5e12345678 5e-12345678 1 2"},
    // Long data alone, where the groups of four read every datum: values that
    // round up to a power of two (the mantissa carries), ties, the ends of
    // the normal and subnormal ranges, and beyond them.
    {"LongDataAlone",
     "1.9999999999999999 9007199254740991.8 -0.99999999999999999 9.9999999999999999e22 "
     "9007199254740993 9007199254740995 -18014398509481989 1.0000000000000001 "
     "2.2250738585072011e-308 2.2250738585072014e-308 4.9406564584124654e-324 "
     "2.4703282292062327e-324 2.4703282292062328e-324 1.7976931348623157e+308 "
     "1.7976931348623159e+308 -4.5035996273704961e+19 0.48171951766801602 "
     "6400.7765320269846 9.9353018994573417e-06 123456.78901234567 7.0000000000000001e-340 "
     "5e308 -12345678901234567e292 1e308 -1.0000000000000001e-320"},
    // Long data alone whose mantissas are written with more than 19 digits:
    // leading zeros up to 32 digits in all, and the first digits that must be
    // refused (a digit other than 0 twenty places from the end or further,
    // 33 digits), in the first and the second pair of a group.
    {"LongDataWithLeadingZeros",
     "0.00020801490890220027 -0.0052953247746168625 0.00000000000000000000000000000001 "
     "-0.000000000000000000000000000000001 000000000000001234.5678901234567 "
     "10000000000000000000 -0.10000000000000000001 0.0000000000012345678901234567 "
     "01234567890123456789 0.000000000000000000000000000000012 1234.5678901234567 "
     "0.00000000000000000000000000000000000001 -0.0000000000000000000000000000009e30 "
     "0.00020801490890220027 1.5 3000000000000000000000000.5 -2.5 1000000000000000000000000.5 "
     "-0.0052953247746168625 2.5e-3 1.5 0.00000000000000000000000000000009 1 "
     "0.48171951766801602 6400.7765320269846 -0.48171951766801602 1 2 2000000000000000000000000.5 "
     "0.48171951766801602 6400.7765320269846 -0.48171951766801602 6400.7765320269846 1 2 3 "
     "3000000000000000000000000.5 9.9353018994573417e-06 1"},
    {"SignsAndPointsAlone", "1 2 3 - 4 5 6 + 7 8 9 -. 10 11 12 +. 13 14 15 . 16"},
    {"DatumLongerThanAWindow",
     "00000000000000000000000000000000000000000000000000000000000000000000000001.5 2"},
    {"LonePointIsBad", "1 2 . 3"},
    {"SeventeenAndEighteenDigits", "12345678901234567 123456789012345678 0.000000000000000001"},
    // Leading zeros do not count among the 17 digits, up to where the short
    // scan stops skipping them.
    {"LeadingZerosOfSeventeenDigits",
     "0.48171951766801602 -0.00017277202714733391 00000000000000000.0000000012345678901234567 "
     "0.000000001234567890123456 0.0000000012345678901234567e-5 000.000 -0.0000000000000000001"},
    {"LongExponents", "1e0000000022 5e-00330 2e340 2e341 3e-341 4e99999999999999999999"},
    // Doubles written in full, and the edges of the scan that reads them from
    // 32 bytes: 17 and 18 significant digits after many zeros, data of 31 and
    // 32 bytes, 3 and 4 exponent digits, exponents of 340 and 341.
    {"DoublesWrittenInFull",
     "-4.5035996273704961e+19 0.48171951766801602 1.2345678901234567e-308 "
     "-0.000000000000000000000012345678901234567 -0.0000000000000000000000123456789012345678 "
     "0000000000000000000000000000001 00000000000000000000000000000001 1.5e340 -1.5e341 "
     "7e-0005 7e-005 123456789012345678e-3 .5e1 5.e-1 -.e1"},
    {"LetterAfterDigits", "12abc"},
    {"CommaAfterDigits", "1,000"},
    {"SignsAndPointsEndData", "1-2+3.4.5e1.5"},
    {"SecondExponentMark", "1e5e6"},
    {"ExponentMarkWithoutDigits", "5e\n"},
    {"SignWithoutDigits", "-\n"},
    {"ExponentSignWithoutDigits", "5e+ 1"},
    {"ZeroByteAfterDigits", std::string_view("12\0 3", 5)},
    {"HighByteAfterDigits", "7\xff"},
    {"CtrlZAfterDigits", "1 2\x1a 3"},
    {"UnfinishedAtTheEnd", "1 2 5e", true},
    {"LoneSignAtTheEnd", "1 2 -", true},
};

// The ways a run reads: `Next` datum by datum, and `NextValues` in batches
// with the scan of each kernel (each where the processor has it). All must
// give the same results.
struct TReadWay {
    const kernels::TKernel* Kernel;  // null: `Next`, one datum at a time
};

std::vector<TReadWay> ReadWays() {
    std::vector<TReadWay> ways = {{nullptr}};
    for (const kernels::TKernel* kernel : AllKernels()) ways.push_back({kernel});
    return ways;
}

std::string WayName(TReadWay way) {
    return way.Kernel == nullptr ? "OneByOne" : way.Kernel->Name;
}

std::ostream& operator<<(std::ostream& out, TReadWay way) {
    return out << WayName(way);
}

// A way of reading whose kernel this processor lacks is skipped, saying so.
#define SKIP_WITHOUT_WAY(way) \
    if ((way).Kernel != nullptr) SKIP_WITHOUT_KERNEL((way).Kernel)

// Every result until the first that is not a value, which must repeat: values
// in hexadecimal, then "rrEnd" or "rrBad".
std::vector<std::string> ReadAll(const std::string& path, TReadWay way) {
    std::optional<TKernelInUse> kernel;
    if (way.Kernel != nullptr) kernel.emplace(*way.Kernel);
    const system_calls::TOpened opened = system_calls::OpenForReading(path);
    TDataReader reader = TDataReader::OfFile(TDataFile::FromDescriptor(opened.Handle));
    if (opened.Handle != system_calls::kNoHandle) system_calls::Close(opened.Handle);
    std::vector<std::string> results;
    auto end = [&](TReadKind kind) {
        results.push_back(kind == rrEnd ? "rrEnd" : "rrBad");
        EXPECT_EQ(reader.Next().Kind, kind) << "the last result does not repeat";
        return results;
    };
    if (way.Kernel == nullptr) {
        for (;;) {
            const TReadResult result = reader.Next();
            if (result.Kind != rrValue) return end(result.Kind);
            results.push_back(Hex(result.Value));
        }
    }
    // An odd batch size, so that batches end in every kind of place.
    double values[37];
    for (;;) {
        const TDataReader::TValues read = reader.NextValues(values, std::size(values));
        for (std::size_t i = 0; i < read.Count; ++i) results.push_back(Hex(values[i]));
        if (read.Stop != rrValue) return end(read.Stop);
    }
}

class PlacedInBlock : public ::testing::TestWithParam<std::tuple<PlacedText, TReadWay>> {};

TEST_P(PlacedInBlock, SameResultsAtEveryCutAroundABlockEnd) {
    const auto& [placed, way] = GetParam();
    SKIP_WITHOUT_WAY(way);
    // Room enough after the text for the reader's one-go scan of its first datum.
    const std::string room = placed.endsTheFile ? "" : std::string(200, ' ');
    TempDir dir;
    const std::vector<std::string> alone =
        ReadAll(dir.Write("placed.txt", std::string(placed.text) + room), {nullptr});
    // From where the 64-byte windows give way to the datum-by-datum scan
    // before the block end, to past it.
    for (std::size_t start = kBlock - 200; start <= kBlock + 8; ++start) {
        // A new file each time: rewriting one would wait for the disk.
        const std::string path =
            dir.Write("placed-" + std::to_string(start) + ".txt",
                      std::string(start, ' ') + std::string(placed.text) + room);
        EXPECT_EQ(ReadAll(path, way), alone) << "text starting at byte " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(Conversion, PlacedInBlock,
                         ::testing::Combine(::testing::ValuesIn(kPlacedTexts),
                                            ::testing::ValuesIn(ReadWays())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    WayName(std::get<1>(info.param));
                         });

// ---------------------------------------------------------------------------
// The bytes just outside the digits: '/' (0x2F) and ':' (0x3A), as in times
// and dates, are bad data wherever a scan meets them, never digits of ten or
// minus one. A scan that tests eight or more bytes at once tests the class of
// each lane, so the bad byte is placed in every datum of a run long enough
// to fill the widest groups (eight plain data, four long ones, a window of
// 64 bytes) and after every digit of it.

struct DigitRun {
    const char* name;
    std::vector<std::string> data;  // valid data, read as such
};

const DigitRun kDigitRuns[] = {
    {"PlainIntegers",
     {"12", "2024", "1", "98765432", "7", "305", "45", "12345678", "9", "60", "123", "8", "4321",
      "56", "7", "1000"}},
    {"PlainFractions",
     {"12.5", "-3.25", "100.125", "0.75", "+8.5", "6.0625", "-7.5", "1234.5678", "9.99", "0.5",
      "42.42", "-1.1", "3.14159", "2.5", "77.7", "5.05"}},
    {"LongData",
     {"1.2345678901234567e+12", "-4.5035996273704961e+19", "0.48171951766801602",
      "6400.7765320269846", "9.9353018994573417e-06", "123456.78901234567",
      "1.7976931348623157e+308", "12345678901234567", "2.2250738585072014e-308",
      "-0.00020801490890220027", "1234.5678901234567", "7e-123", "3.3333333333333333e33",
      "-12345678901234567e292", "0.0052953247746168625", "5.5e55"}},
};

// A file of `data` with room after it for the widest scan.
std::string RunText(const std::vector<std::string>& data) {
    std::string text;
    for (const std::string& datum : data) text += datum + " ";
    return text + std::string(200, ' ');
}

class BytesBesideDigits : public ::testing::TestWithParam<std::tuple<DigitRun, TReadWay>> {};

TEST_P(BytesBesideDigits, AreBadDataInEveryDatumAndPlace) {
    const auto& [run, way] = GetParam();
    SKIP_WITHOUT_WAY(way);
    TempDir dir;
    const std::vector<std::string> valid = ReadAll(dir.Write("valid.txt", RunText(run.data)), way);
    ASSERT_EQ(valid.size(), run.data.size() + 1);
    ASSERT_EQ(valid.back(), "rrEnd");
    int files = 0;
    for (std::size_t k = 0; k < run.data.size(); ++k) {
        for (const char outside : {'/', ':'}) {
            std::vector<std::string> data = run.data;
            // Where datum k would begin: the k data before it, then rrBad.
            data[k] = std::string(1, outside) + run.data[k];
            std::vector<std::string> read =
                ReadAll(dir.Write(std::to_string(files++), RunText(data)), way);
            EXPECT_EQ(read.size(), k + 1) << data[k];
            EXPECT_EQ(read.back(), "rrBad") << data[k];
            // In place of each digit that follows a digit: the datum ends
            // before it ("12:30" is 12), and the next datum is bad there.
            for (std::size_t at = 1; at < run.data[k].size(); ++at) {
                if (!IsDigit(run.data[k][at - 1]) || !IsDigit(run.data[k][at])) continue;
                data[k] = run.data[k];
                data[k][at] = outside;
                read = ReadAll(dir.Write(std::to_string(files++), RunText(data)), way);
                EXPECT_EQ(read.size(), k + 2) << data[k];
                EXPECT_EQ(read.back(), "rrBad") << data[k];
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Conversion, BytesBesideDigits,
                         ::testing::Combine(::testing::ValuesIn(kDigitRuns),
                                            ::testing::ValuesIn(ReadWays())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    WayName(std::get<1>(info.param));
                         });

// A time and a date, alone: their first number, then a bad datum.
TEST(BytesBesideDigits, TimesAndDatesAreNoNumbers) {
    TempDir dir;
    for (const TReadWay way : ReadWays()) {
        if (way.Kernel != nullptr && !way.Kernel->Available()) continue;
        EXPECT_EQ(ReadAll(dir.Write("time.txt", "12:30"), way),
                  (std::vector<std::string>{Hex(12), "rrBad"}))
            << WayName(way);
        EXPECT_EQ(ReadAll(dir.Write("date.txt", "2024/01/05 "), way),
                  (std::vector<std::string>{Hex(2024), "rrBad"}))
            << WayName(way);
    }
}

// ---------------------------------------------------------------------------
// Random data of every syntax.

class DatumTexts {
  public:
    // `shortShare`: the percentage of data drawn from the short ones.
    DatumTexts(std::uint64_t seed, int shortShare) : random_(seed), shortShare_(shortShare) {}

    std::string Next() {
        if (Between(0, 99) < shortShare_) return Short();
        const int kind = Between(35, 99);
        if (kind < 60) return FreeForm();
        if (kind < 63) return EndlessExponent();
        if (kind < 85) return DoubleText(RandomDouble());
        return NearMidpoint();
    }

    // White space between two data: 1 to 3 bytes of every kind, line ends
    // in all three forms.
    std::string Space() {
        static constexpr std::string_view kSpaces[] = {" ",  " ",  " ",  "\n", "\r\n",
                                                       "\r", "\t", "\v", "\f"};
        std::string space;
        const int count = Between(1, 3);
        for (int i = 0; i < count; ++i) space += kSpaces[Between(0, std::size(kSpaces) - 1)];
        return space;
    }

    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

  private:
    std::string Digits(int count) {
        std::string digits;
        for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + Between(0, 9));
        return digits;
    }

    std::string Sign() {
        const int roll = Between(0, 9);
        return roll < 6 ? "" : roll < 7 ? "+" : "-";
    }

    std::string Exponent(long value) {
        std::string text = Between(0, 1) ? "e" : "E";
        if (value < 0)
            text += '-';
        else if (Between(0, 3) == 0)
            text += '+';
        const int zeros = Between(0, 9) == 0 ? Between(1, 25) : 0;
        text += std::string(zeros, '0');
        return text + std::to_string(value < 0 ? -value : value);
    }

    // What the fast byte scanner sees most: a few digits on either side of an
    // optional point (".5", "12.", "-0.25"), now and then a small exponent.
    // Runs of 5 to 12 digits fill one 8-byte word and spill into the next.
    int ShortRun(int fewest) { return Between(0, 4) == 0 ? Between(5, 12) : Between(fewest, 4); }
    std::string Short() {
        std::string text = Sign();
        const int integerDigits = ShortRun(0);
        const bool point = Between(0, 2) != 0;
        const int fractionDigits = point ? ShortRun(integerDigits == 0 ? 1 : 0) : 0;
        text += Digits(integerDigits == 0 && !point ? 1 : integerDigits);
        if (point) text += "." + Digits(fractionDigits);
        if (Between(0, 9) == 0) text += Exponent(Between(-9, 9));
        return text;
    }

    // 1 to 25 digits, leading and trailing zeros, the point anywhere, and an
    // exponent near the exact-conversion limits, across the whole range or
    // just beside ±340.
    std::string FreeForm() {
        static constexpr long kEdges[] = {22,  23,   27,   28,   -22,  -23,  -27,  -28,
                                          308, 309,  -307, -308, -323, -324, -325, 340,
                                          341, -340, -341, 16,   17,   -16,  -17};
        std::string digits = Digits(Between(1, 25));
        if (Between(0, 3) == 0) digits = std::string(Between(1, 6), '0') + digits;
        if (Between(0, 4) == 0) digits += std::string(Between(1, 6), '0');
        std::string text = Sign();
        const int point = Between(-1, static_cast<int>(digits.size()));
        if (point < 0) {
            text += digits;
        } else {
            text += digits.substr(0, point) + "." + digits.substr(point);
        }
        const int exponentKind = Between(0, 9);
        if (exponentKind < 3) return text;
        if (exponentKind < 6) return text + Exponent(Between(-30, 30));
        if (exponentKind < 9) return text + Exponent(Between(-345, 345));
        return text + Exponent(kEdges[Between(0, std::size(kEdges) - 1)]);
    }

    // Exponents too long for any integer, with their leading zeros sometimes
    // bringing them back into range.
    std::string EndlessExponent() {
        std::string text = Sign() + Digits(Between(1, 5)) + (Between(0, 1) ? "e" : "E");
        if (Between(0, 1)) text += Between(0, 1) ? "-" : "+";
        if (Between(0, 1)) return text + std::string(Between(20, 40), '0') + Digits(Between(1, 3));
        return text + "9" + Digits(Between(20, 40));
    }

    double RandomDouble() {
        const int kind = Between(0, 9);
        std::uint64_t bits = random_();
        if (kind < 3) {
            // Any finite double: a uniform exponent over the whole range.
        } else if (kind < 6) {
            // A number as programs print them, 10^-30 to 10^30.
            const double mantissa = 1.0 + 9.0 * std::uniform_real_distribution<double>()(random_);
            return mantissa * std::pow(10.0, Between(-30, 30));
        } else if (kind < 8) {
            bits &= 0x800F'FFFF'FFFF'FFFFu;  // subnormal
        } else {
            // The first and last exponents of the normal range.
            const std::uint64_t exponent = Between(0, 1) ? Between(1, 3) : Between(0x7FC, 0x7FE);
            bits = (bits & 0x800F'FFFF'FFFF'FFFFu) | (exponent << 52);
        }
        if ((bits & 0x7FF0'0000'0000'0000u) == 0x7FF0'0000'0000'0000u)
            bits ^= 0x0010'0000'0000'0000u;
        return std::bit_cast<double>(bits);
    }

    // A double as a program would write it: 17 significant digits, the
    // shortest form, more digits than are kept, or all its digits written out.
    std::string DoubleText(double value) {
        char text[400];
        char* end;
        const int form = Between(0, 9);
        if (form < 4) {
            end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16)
                      .ptr;
        } else if (form < 6) {
            end = std::to_chars(text, text + sizeof text, value).ptr;
        } else if (form < 8) {
            end =
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr;
        } else if (form < 9 || std::fabs(value) > 1e40 || std::fabs(value) < 1e-40) {
            end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                Between(17, 30))
                      .ptr;
        } else {
            end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
        }
        return std::string(text, end);
    }

    // The midpoint between a double and the next one up is exact in 80 bits
    // (54 significant bits); written with 15 to 40 digits it lands just below,
    // on, or just above the midpoint, where a double rounding would go wrong.
    std::string NearMidpoint() {
        double value = std::fabs(RandomDouble());
        if (value == std::numeric_limits<double>::max()) value = std::nextafter(value, 0.0);
        const long double low = value;
        const long double high = std::nextafter(value, kInf);
        long double midpoint = low + (high - low) / 2;
        const int nudge = Between(0, 2);
        if (nudge == 1) midpoint = std::nextafter(midpoint, 0.0L);
        if (nudge == 2) midpoint = std::nextafter(midpoint, static_cast<long double>(kInf));
        // Integers from 2^53 to 2^57, where neighbouring doubles lie 2 to 16
        // apart, written exactly in at most 17 digits: the odd ones below
        // 2^54 are midpoints themselves.
        if (Between(0, 4) == 0) {
            const std::uint64_t odd = (std::uint64_t{1} << Between(53, 56)) | (random_() >> 11) | 1;
            return Sign() + std::to_string(odd & ((std::uint64_t{1} << 57) - 1));
        }
        char text[100];
        static constexpr int kPrecisions[] = {14, 15, 16, 17, 18, 19, 23, 30, 40};
        char* end = std::to_chars(text, text + sizeof text, midpoint, std::chars_format::scientific,
                                  kPrecisions[Between(0, std::size(kPrecisions) - 1)])
                        .ptr;
        return Sign() + std::string(text, end);
    }

    std::mt19937_64 random_;
    int shortShare_;
};

// The data may run into each other without white space where the reader's
// scan stops anyway: before a sign, or before a point when the datum before
// already has its point or an exponent ("1.5.25", "1e5-2").
bool MayTouch(const std::string& before, const std::string& next) {
    if (next[0] == '+' || next[0] == '-') return true;
    return next[0] == '.' && before.find_first_of(".eE") != std::string::npos;
}

struct DataFile {
    std::string bytes;
    std::vector<std::string> data;
    std::size_t straddling = 0;  // data cut by a block boundary
};

// Lays out `count` data, and steers one datum onto each block boundary, cut
// after each of its bytes in turn, so that every split of a datum between two
// blocks occurs: the sign alone, inside the digits, at the point, after the
// exponent mark, and a datum ending exactly at the end of a block.
DataFile LayOut(DatumTexts& texts, std::size_t count) {
    DataFile file;
    for (std::size_t i = 0; i < count; ++i) {
        std::string datum = texts.Next();
        const std::size_t here = file.bytes.size();
        const std::size_t boundary = (here / kBlock + 1) * kBlock;
        std::string space;
        if (boundary - here < 64 + datum.size()) {
            const std::size_t start = boundary - file.data.size() % (datum.size() + 1);
            if (start > here) space.assign(start - here, ' ');
        }
        if (space.empty() && !file.data.empty() &&
            !(MayTouch(file.data.back(), datum) && texts.Between(0, 3) == 0))
            space = texts.Space();
        file.bytes += space;
        const std::size_t start = file.bytes.size();
        file.bytes += datum;
        if (start / kBlock != (file.bytes.size() - 1) / kBlock) ++file.straddling;
        file.data.push_back(std::move(datum));
    }
    file.bytes += texts.Space();
    return file;
}

constexpr std::size_t kRandomData = 300'000;
constexpr std::size_t kMismatchesShown = 20;

// Data of every syntax, and data nearly all short (where the scans of many
// bytes at once read most of them, and refuse the odd one), each file read
// every way.
struct TRandomCase {
    const char* Mix;
    int ShortShare;  // percent of short data
    TReadWay Way;
};

std::ostream& operator<<(std::ostream& out, const TRandomCase& c) {
    return out << c.Mix << ", " << WayName(c.Way);
}

std::vector<TRandomCase> RandomCases() {
    std::vector<TRandomCase> cases;
    for (TReadWay way : ReadWays()) {
        cases.push_back({"EverySyntax", 35, way});
        cases.push_back({"MostlyShort", 97, way});
    }
    return cases;
}

class RandomData : public ::testing::TestWithParam<TRandomCase> {};

TEST_P(RandomData, ReaderMatchesReferenceOnRandomData) {
    SKIP_WITHOUT_WAY(GetParam().Way);
    DatumTexts texts(20261215, GetParam().ShortShare);
    const DataFile file = LayOut(texts, kRandomData);
    // Most block boundaries must fall inside a datum, or the test would not
    // exercise the reader's step from one block to the next.
    ASSERT_GT(file.straddling, file.bytes.size() / kBlock / 2);

    TempDir dir;
    const std::vector<std::string> results =
        ReadAll(dir.Write("random.txt", file.bytes), GetParam().Way);
    ASSERT_EQ(results.size(), file.data.size() + 1);
    EXPECT_EQ(results.back(), "rrEnd");
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < file.data.size(); ++i) {
        const std::string want = Hex(ReferenceValue(file.data[i]));
        if (results[i] != want && ++mismatches <= kMismatchesShown) {
            ADD_FAILURE() << "datum " << i + 1 << " \"" << file.data[i] << "\": reader "
                          << results[i] << ", reference " << want;
        }
    }
    EXPECT_EQ(mismatches, 0u) << "data whose value differs from the reference";
}

INSTANTIATE_TEST_SUITE_P(Conversion, RandomData, ::testing::ValuesIn(RandomCases()),
                         [](const auto& info) {
                             return std::string(info.param.Mix) + "_" + WayName(info.param.Way);
                         });

// The conversion alone, without the scanner: every route DatumValue takes must
// give the reference's double. The mantissas cluster at the limits of the
// exact route (2^53) and of 17 digits, the exponents at the exact route's
// (the exact double powers end at 10^22) and around them; a quarter of them
// lie anywhere in the range of doubles, where the Eisel-Lemire step or the
// general conversion reads them.
const std::pair<const char*, double (*)(const TScannedDatum&)> kConversions[] = {
    {"DatumValue", DatumValue},
    {"LongDatumValue", LongDatumValue},
};

TEST(ConversionAgreement, FastConversionMatchesReference) {
    constexpr int kCases = 1'000'000;
    constexpr std::int64_t kEdgeExponents[] = {21, 22, 23, 26, 27, 28};
    std::mt19937_64 random(42);
    auto between = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    constexpr std::uint64_t kTwoTo53 = std::uint64_t{1} << 53;
    constexpr std::uint64_t kLargestKept = 99'999'999'999'999'999u;  // 17 nines
    std::size_t mismatches = 0;
    for (int i = 0; i < kCases; ++i) {
        TScannedDatum datum;
        switch (between(0, 3)) {
            case 0:
                datum.Digits = static_cast<std::uint64_t>(between(1, 99'999'999));
                break;
            case 1:
                datum.Digits = kTwoTo53 + static_cast<std::uint64_t>(between(-1000, 1000));
                break;
            case 2:
                datum.Digits = kLargestKept - static_cast<std::uint64_t>(between(0, 1000));
                break;
            default:
                datum.Digits = static_cast<std::uint64_t>(between(1, kLargestKept));
                break;
        }
        if (between(0, 1)) {
            datum.Scale = kEdgeExponents[between(0, std::size(kEdgeExponents) - 1)];
            if (between(0, 1)) datum.Scale = -datum.Scale;
        } else if (between(0, 1)) {
            datum.Scale = between(-28, 28);
        } else {
            datum.Scale = between(-340, 308);
        }
        const std::string text = std::to_string(datum.Digits) + "e" + std::to_string(datum.Scale);
        const double want = ReferenceValue(text);
        // Both routes: the one of short data and the one of data written in full.
        for (const auto& [name, convert] : kConversions) {
            const double fast = convert(datum);
            if (Bits(fast) != Bits(want) && ++mismatches <= kMismatchesShown) {
                ADD_FAILURE() << text << ": " << name << " " << Hex(fast) << ", reference "
                              << Hex(want);
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

// The rules around the magnitude, the same on both routes.
TEST(ConversionAgreement, BothRoutesKeepTheRules) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct TRuleCase {
        TScannedDatum Datum;
        double Want;
    };
    const TRuleCase cases[] = {
        {{0, 5, 0, true}, 0.0},        // no non-zero digit: +0, even with a minus
        {{12, -1, 341, false}, kInf},  // written exponent beyond +340
        {{12, -1, 341, true}, -kInf},
        {{12, 400, -341, true}, -0.0},  // beyond -340, whatever the scale
        {{12, -1, 340, false}, kInf},   // 1.2e340 overflows by rounding
        {{125, -1, 0, true}, -12.5},    // an exact route's case
        {{12345678901234567, -16, 0, false}, 1.2345678901234567},
    };
    for (const TRuleCase& rule : cases) {
        for (const auto& [name, convert] : kConversions) {
            EXPECT_EQ(Bits(convert(rule.Datum)), Bits(rule.Want))
                << name << ": " << rule.Datum.Digits << " scale " << rule.Datum.Scale
                << " exponent " << rule.Datum.WrittenExponent;
        }
    }
}

}  // namespace
