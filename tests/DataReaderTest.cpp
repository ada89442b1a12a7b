#include "DataReader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "support/SocketFile.h"
#include "support/TempDir.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// One expected result of `Next`; values are compared bit for bit, so the sign
// of a zero counts.
struct Step {
    TReadKind kind;
    double value = 0.0;
};
Step V(double value) {
    return {rrValue, value};
}
const Step End{rrEnd};
const Step Bad{rrBad};

std::string Describe(const TReadResult& r) {
    switch (r.Kind) {
        case rrEnd:
            return "rrEnd";
        case rrBad:
            return "rrBad";
        case rrFailed:
            return "rrFailed";
        case rrValue:
            break;
    }
    char text[64];
    std::snprintf(text, sizeof text, "rrValue %a", r.Value);
    return text;
}

std::string Describe(const Step& s) {
    return Describe(TReadResult{s.kind, s.value});
}

bool Same(const TReadResult& r, const Step& s) {
    if (r.Kind != s.kind) return false;
    return r.Kind != rrValue ||
           std::bit_cast<std::uint64_t>(r.Value) == std::bit_cast<std::uint64_t>(s.value);
}

// Reads the file to its end and checks every result, then that the final
// result repeats.
void ExpectReads(const std::string& path, const std::vector<Step>& expected) {
    TDataReader reader(path);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TReadResult got = reader.Next();
        ASSERT_TRUE(Same(got, expected[i]))
            << "call " << i + 1 << ": got " << Describe(got) << ", want " << Describe(expected[i]);
    }
    const Step last = expected.back();
    for (int again = 0; again < 2; ++again) {
        const TReadResult got = reader.Next();
        EXPECT_TRUE(Same(got, last)) << "repeat: got " << Describe(got);
    }
}

struct ReaderCase {
    const char* name;
    std::string bytes;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const ReaderCase& c) {
    return out << c.name;
}

using namespace std::string_literals;

const ReaderCase kCases[] = {
    // Syntax
    {"PlainInteger", "12", {V(12), End}},
    {"PlusSign", "+12", {V(12), End}},
    {"NegativeFraction", "-0.5", {V(-0.5), End}},
    {"NoIntegerDigits", ".5", {V(0.5), End}},
    {"NoFractionDigits", "5.", {V(5), End}},
    {"LeadingZeros", "007", {V(7), End}},
    {"Exponent", "1.5e3", {V(1500), End}},
    {"NegativeExponent", "12.34e-3", {V(0.01234), End}},
    {"CapitalExponentWithPlus", "1E+2", {V(100), End}},
    {"PointBeforeExponent", "1.e2", {V(100), End}},
    {"LongExponentField", "1e0000000000000000000000000000001", {V(10), End}},
    // Greedy scan that never goes back
    {"SignStartsNextDatum", "1-2", {V(1), V(-2), End}},
    {"SecondPointStartsNextDatum", "1.2.3", {V(1.2), V(0.3), End}},
    {"LetterAfterDigits", "12abc", {V(12), Bad}},
    {"Comma", "1,000", {V(1), Bad}},
    {"SecondExponentMark", "1e5e6", {V(100000), Bad}},
    {"Hexadecimal", "0x10", {V(0), Bad}},
    {"BlankAfterSign", "- 5", {Bad}},
    {"ExponentWithoutDigitsBeforeLineEnd", "5e\n", {Bad}},
    {"ExponentSignWithoutDigitsBeforeLineEnd", "5e-\n7", {Bad}},
    {"ExponentWithoutDigitsAtEnd", "5e", {End}},
    {"ExponentSignWithoutDigitsAtEnd", "1 5E+", {V(1), End}},
    {"LoneMinusBeforeLineEnd", "-\n", {Bad}},
    {"LonePlusBeforeLineEnd", "+\n", {Bad}},
    {"LonePointBeforeLineEnd", ".\n", {Bad}},
    {"LoneMinusAtEnd", "3 -", {V(3), End}},
    {"LonePlusAtEnd", "+", {End}},
    {"LonePointAtEnd", ".", {End}},
    {"SignThenPointAtEnd", "-.", {End}},
    {"WordInf", "inf", {Bad}},
    {"WordNan", "nan", {Bad}},
    {"ExponentMarkFirst", "e5", {Bad}},
    {"Letter", "x", {Bad}},
    // White space, line ends and the end of the data
    {"Empty", "", {End}},
    {"OnlyWhiteSpace", " \t\r\n\v\f ", {End}},
    {"AllWhiteSpaceSeparates",
     "1\t2\n3\v4\f5\r6 7\r\n8",
     {V(1), V(2), V(3), V(4), V(5), V(6), V(7), V(8), End}},
    {"CtrlZEndsTheData",
     "1 2\x1a"
     "3",
     {V(1), V(2), End}},
    {"CtrlZInsideDatum",
     "12\x1a"
     "34",
     {V(12), End}},
    {"CtrlZBeforeBadByte",
     "1\x1a"
     "x",
     {V(1), End}},
    {"OnlyCtrlZ", "\x1a\x1a", {End}},
    // Bytes that are neither white space nor part of a datum
    {"NulWhereDatumBegins",
     "\0"
     "1"s,
     {Bad}},
    {"NulAfterDigits",
     "1\0"
     "2"s,
     {V(1), Bad}},
    {"Utf8ByteOrderMark",
     "\xEF\xBB\xBF"
     "1",
     {Bad}},
    {"Utf16Text",
     "\xFF\xFE"
     "1\0"s,
     {Bad}},
    {"FullWidthDigit", "\xA3\xB1", {Bad}},
    {"FullWidthBlankBetweenData",
     "1\xA1\xA1"
     "2",
     {V(1), Bad}},
    {"HighByte", "\x80", {Bad}},
    // Values: sign of zero, infinities, the ±340 rule
    {"MinusZeroIsPositiveZero", "-0", {V(0.0), End}},
    {"ZeroWithHugeExponent", "0e999", {V(0.0), End}},
    {"MinusZeroFractionWithExponent", "-0.000e-999", {V(0.0), End}},
    {"Overflow", "1e309", {V(kInf), End}},
    {"NegativeOverflow", "-1e309", {V(-kInf), End}},
    {"Underflow", "1e-400", {V(0.0), End}},
    {"NegativeUnderflow", "-1e-400", {V(-0.0), End}},
    // 10^-40 × 10^341 = 10^301 would fit a double, but an exponent over 340
    // decides alone.
    {"Exponent341IsInfinite", "0.0000000000000000000000000000000000000001e341", {V(kInf), End}},
    // 10^40 × 10^-341 = 10^-301 would fit, but an exponent under -340 gives 0.
    {"ExponentMinus341IsZero", "10000000000000000000000000000000000000000e-341", {V(0.0), End}},
    {"NegativeExponentMinus341IsMinusZero", "-5e-341", {V(-0.0), End}},
    // 10^20 × 10^-340 = 10^-320: within the subnormals, so rule 3 applies.
    {"ExponentMinus340IsRounded", "100000000000000000000e-340", {V(0x0.00000000007e8p-1022), End}},
    // 10^-35 × 10^340 = 10^305: an exponent of exactly 340 does not decide alone.
    {"Exponent340IsRounded", "0.00000000000000000000000000000000001e340", {V(1e305), End}},
    {"Exponent340Overflows", "1e340", {V(kInf), End}},
    // Subnormals and the top of the range
    {"SmallestSubnormal", "4.9406564584124654e-324", {V(0x1p-1074), End}},
    // Half the smallest subnormal is 2.47032822920623272088...e-324: the
    // 17-digit text below it rounds to 0, the one above to 2^-1074.
    {"BelowHalfSmallestSubnormal", "2.4703282292062327e-324", {V(0.0), End}},
    {"AboveHalfSmallestSubnormal", "2.4703282292062328e-324", {V(0x1p-1074), End}},
    {"LargestNormal", "1.7976931348623157e308", {V(0x1.fffffffffffffp1023), End}},
    // The midpoint between the largest double and 2^1024 is
    // 1.797693134862315807937...e308: below it stays finite, above overflows.
    {"JustBelowOverflowMidpoint", "1.7976931348623158e308", {V(0x1.fffffffffffffp1023), End}},
    {"JustAboveOverflowMidpoint", "1.7976931348623159e308", {V(kInf), End}},
    // Only 17 significant digits count, truncated: the first 17 of
    // 9007199254740993.0001 are 2^53 + 1 exactly, a tie that goes to the even
    // 2^53; the whole number would round up to 2^53 + 2.
    {"SeventeenDigitsTruncated", "9007199254740993.0001", {V(9007199254740992.0), End}},
    // 30 digits: the value of the first 17, magnitude of all 30.
    {"ThirtyDigits", "123456789012345678901234567890", {V(12345678901234567e13), End}},
    {"ThirtyDigitFraction",
     "0.000123456789012345678901234567890",
     {V(0.00012345678901234567), End}},
};

class ReaderTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, ReadsAsSpecified) {
    TempDir dir;
    ExpectReads(dir.Write("data.txt", GetParam().bytes), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReaderTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataReader, LineEndFormsReadIdentically) {
    TempDir dir;
    const std::vector<Step> expected{V(1.5), V(-2), V(3e-3), V(4), End};
    for (const char* lineEnd : {"\n", "\r\n", "\r", "\t", "\f"}) {
        const std::string sep = lineEnd;
        ExpectReads(
            dir.Write("data.txt", "1.5" + sep + "-2" + sep + sep + "3e-3" + sep + "4" + sep),
            expected);
    }
}

// A datum split across the block boundary at every one of its bytes reads as
// if it were whole, and so does a failure inside it.
TEST(DataReader, DataStraddlingBlockBoundaries) {
    TempDir dir;
    constexpr std::size_t kBlock = TDataFile::kFileReadSize;
    const std::string datum = "-123.4567e+2";
    for (std::size_t before = 1; before <= datum.size() + 1; ++before) {
        const std::string padding(kBlock - before, ' ');
        SCOPED_TRACE(before);
        ExpectReads(dir.Write("data.txt", padding + datum + " 7"), {V(-12345.67), V(7), End});
        ExpectReads(dir.Write("data.txt", padding + datum), {V(-12345.67), End});
        ExpectReads(dir.Write("data.txt", padding + "5e-x"), {Bad});
        ExpectReads(dir.Write("data.txt", padding + "5e-"), {End});
    }
    // A block of white space, then the data ending on the block boundary.
    ExpectReads(dir.Write("data.txt", std::string(kBlock, '\n') + "8"), {V(8), End});
    ExpectReads(dir.Write("data.txt", std::string(kBlock - 1, ' ') + "8"), {V(8), End});
}

TEST(DataReader, LongDatumKeepsItsMagnitude) {
    TempDir dir;
    // 1 followed by 400 zeros: infinity although only 17 digits are kept.
    ExpectReads(dir.Write("data.txt", "1" + std::string(400, '0')), {V(kInf), End});
    // 0.<400 zeros>1: zero.
    ExpectReads(dir.Write("data.txt", "-0." + std::string(400, '0') + "1"), {V(-0.0), End});
    // 300 digits of 1 then e-290: 1.111...e9 from the first 17 digits.
    ExpectReads(dir.Write("data.txt", std::string(300, '1') + "e-290"),
                {V(1111111111.1111111), End});
}

TEST(DataReader, FilesThatCannotBeRead) {
    TempDir dir;
    ExpectReads((dir.Path() / "missing.txt").string(), {Bad});
    ExpectReads(dir.Path().string(), {Bad});
    ExpectReads("", {Bad});
    // A path with a zero byte inside must not be cut to the name before it.
    const std::string file = dir.Write("a", "1");
    ExpectReads(file + std::string(1, '\0') + "b", {Bad});
    // A socket exists but cannot be opened, even by root.
    const SocketFile socket((dir.Path() / "socket").string());
    ExpectReads(socket.Path(), {Bad});
}

// Creating a reader never waits; its first read waits for the FIFO's writer,
// and reads what it writes.
TEST(DataReader, FifoOpensAtOnceAndItsReadWaitsForTheWriter) {
    TempDir dir;
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TDataReader reader(fifo);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int writeEnd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);  // the reader is there
        if (writeEnd < 0 || ::write(writeEnd, "5 6", 3) != 3) ADD_FAILURE() << "writer";
        ::close(writeEnd);
    });
    EXPECT_EQ(Describe(reader.Next()), Describe(TReadResult{rrValue, 5}));
    EXPECT_EQ(Describe(reader.Next()), Describe(TReadResult{rrValue, 6}));
    EXPECT_EQ(Describe(reader.Next()), Describe(TReadResult{rrEnd, 0}));
    writer.join();
}

TEST(DataReader, PathIsUsedUnchanged) {
    TempDir dir;
    dir.Write(" spaced \"name\".txt", "42");
    ExpectReads((dir.Path() / " spaced \"name\".txt").string(), {V(42), End});
    ExpectReads((dir.Path() / "spaced \"name\".txt").string(), {Bad});
}

TEST(DataReader, CloseReleasesTheFileAndMayRepeat) {
    TempDir dir;
    const std::string path = dir.Write("data.txt", "1 2 3");
    const int before = OpenDescriptorCount();
    {
        TDataReader reader(path);
        EXPECT_EQ(OpenDescriptorCount(), before + 1);
        EXPECT_EQ(reader.Next().Kind, rrValue);
        reader.Close();
        EXPECT_EQ(OpenDescriptorCount(), before);
        reader.Close();
    }
    { TDataReader abandoned(path); }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

}  // namespace
