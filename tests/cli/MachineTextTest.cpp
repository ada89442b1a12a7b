// The texts shulan-stats writes for programs: numbers that read back to the
// same bits, JSON strings that are valid JSON and keep every byte, tsv fields
// that keep their row, and a datum made visible on a terminal.

#include "MachineText.h"
#include "support/ReadReal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The 80 bits of an extended real, which == cannot tell apart from a
// differently signed zero.
std::string Bits80(TExtended value) {
    // Ten bytes are copied, not sizeof value: an 80-bit real is stored with padding after it, and
    // the padding's contents are unspecified, so comparing it could make equal values look
    // different.
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Parses the text with ReadReal. Both checks are non-fatal, so after a failed one the caller still
// gets a value, and its own comparison of bits runs as well.
template <class Real>
Real ReadBack(const std::string& text) {
    Real value{};
    const auto [end, error] = ReadReal(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, std::errc()) << text;
    // The whole text must be consumed: a reader that stops early can report success with the value
    // of a mere prefix.
    EXPECT_EQ(end, text.data() + text.size()) << text;
    return value;
}

struct DoubleCase {
    // Becomes part of the test's name, so it must be unique in the suite and free of blanks and
    // punctuation.
    const char* name;
    double value;
    const char* text;
};

class ShortestDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(ShortestDouble, IsTheShortestTextThatReadsBack) {
    const std::string text = ShortestText(GetParam().value);
    EXPECT_EQ(text, GetParam().text);
    // Bits are compared because -0.0 == 0.0 holds, so == would let a lost sign pass.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadBack<double>(text)),
              std::bit_cast<std::uint64_t>(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShortestDouble,
    ::testing::Values(DoubleCase{"Plain", 109.75, "109.75"},
                      DoubleCase{"PointOnePlusPointTwo", 0.1 + 0.2, "0.30000000000000004"},
                      DoubleCase{"NegativeZero", -0.0, "-0"},
                      DoubleCase{"Largest", DBL_MAX, "1.7976931348623157e+308"},
                      DoubleCase{"SmallestSubnormal", 4.9406564584124654e-324, "5e-324"},
                      DoubleCase{"SmallestNormal", DBL_MIN, "2.2250738585072014e-308"},
                      DoubleCase{"Large", 1e21, "1e+21"},
                      DoubleCase{"NoExponentBelowTheDigits", 123456789012345680.0,
                                 "123456789012345680"}),
    [](const auto& info) { return std::string(info.param.name); });

// The 80-bit mean: quotients of doubles by counts, where the 64-bit
// significand needs up to 21 digits, at the ends of the range too.
TEST(ShortestExtended, ReadsBackToTheSame80Bits) {
    // The operands are extended before dividing, so each quotient keeps 64 significant bits.
    // Around 1 the spacing changes: the next value up is 2^-63 away, the next one down 2^-64.
    const TExtended hard[] = {
        4.0L / 3.0L,
        10.0L / 3.0L,
        static_cast<TExtended>(DBL_MAX) / 3.0L,
        static_cast<TExtended>(DBL_MAX),
        static_cast<TExtended>(4.9406564584124654e-324) / 3.0L,  // below every double
        static_cast<TExtended>(4.9406564584124654e-324) / 2147483647.0L,
        static_cast<TExtended>(DBL_MIN) / 7.0L,
        std::nextafter(1.0L, 2.0L),
        std::nextafter(1.0L, 0.0L),
        -0.0L,
        0.1L,
    };
    for (const TExtended value : hard)
        EXPECT_EQ(Bits80(ReadBack<TExtended>(ShortestText(value))), Bits80(value))
            << ShortestText(value);
    // 4/3 rounds up in its 64th bit: the shortest text ends in 4.
    EXPECT_EQ(ShortestText(4.0L / 3.0L), "1.3333333333333333334");
    // The fixed seed gives the same sequence in every run, so a failure can be repeated.
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 100000; ++i) {
        // The mask clears the sign and the lowest exponent bit. The exponent field is then at most
        // 0x7fe, never the 0x7ff of infinities and NaNs, so the total is finite and not negative.
        const double total = std::bit_cast<double>(random() & 0x7fefffffffffffffULL);
        // The divisor runs from 1 to 1000000007, so it is never zero.
        const TExtended mean =
            static_cast<TExtended>(total) / static_cast<TExtended>(1 + random() % 1000000007);
        // Stops at the first mismatch instead of reporting up to 100000 of them.
        ASSERT_EQ(Bits80(ReadBack<TExtended>(ShortestText(mean))), Bits80(mean))
            << ShortestText(mean);
    }
}

// Infinity keeps its sign, but a NaN's sign bit is dropped in both the decimal and the hexadecimal
// text.
TEST(ShortestText, NonFiniteValues) {
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ShortestText(infinity), "inf");
    EXPECT_EQ(ShortestText(-infinity), "-inf");
    EXPECT_EQ(ShortestText(std::nan("")), "nan");
    EXPECT_EQ(ShortestText(-std::nanl("")), "nan");
    EXPECT_EQ(HexText(-std::nan("")), "nan");
}

struct StringCase {
    const char* name;
    // A std::string, so that a case can hold a zero byte when it is built with an explicit length.
    std::string bytes;
    std::string json;
};

// GoogleTest prints a parameter through this operator; without it, a failure would show the
// object's raw bytes.
std::ostream& operator<<(std::ostream& out, const StringCase& c) {
    return out << c.name;
}

class JsonStrings : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonStrings, KeepEveryByteInValidJson) {
    EXPECT_EQ(JsonString(GetParam().bytes), GetParam().json);
}

// Every UTF-8 range with the bytes just outside it.
INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonStrings,
    ::testing::Values(
        StringCase{"Plain", "data.txt", "\"data.txt\""},
        StringCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        StringCase{"ShortEscapes", "\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        StringCase{"OtherControlBytes", std::string("\0\x01\x1f\x7f", 4),
                   "\"\\u0000\\u0001\\u001f\\u007f\""},
        StringCase{"BlankAndTilde", " ~", "\" ~\""},
        StringCase{"Chinese", "数据.txt", "\"数据.txt\""},
        StringCase{"TwoByteFirstAndLast", "\xc2\x80\xdf\xbf", "\"\xc2\x80\xdf\xbf\""},
        StringCase{"TwoByteOverlong", "\xc1\xbf", "\"\\udcc1\\udcbf\""},
        StringCase{"ThreeByteOverlong", "\xe0\x9f\xbf", "\"\\udce0\\udc9f\\udcbf\""},
        StringCase{"ThreeByteLowest", "\xe0\xa0\x80", "\"\xe0\xa0\x80\""},
        StringCase{"LastBeforeSurrogates", "\xed\x9f\xbf", "\"\xed\x9f\xbf\""},
        StringCase{"Surrogate", "\xed\xa0\x80", "\"\\udced\\udca0\\udc80\""},
        StringCase{"FourByteOverlong", "\xf0\x8f\xbf\xbf", "\"\\udcf0\\udc8f\\udcbf\\udcbf\""},
        StringCase{"FourByteLowest", "\xf0\x90\x80\x80", "\"\xf0\x90\x80\x80\""},
        StringCase{"Highest", "\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},
        StringCase{"BeyondHighest", "\xf4\x90\x80\x80", "\"\\udcf4\\udc90\\udc80\\udc80\""},
        StringCase{"LeadBytesNeverValid", "\xf5\xff", "\"\\udcf5\\udcff\""},
        StringCase{"LoneContinuation", "a\x80z", "\"a\\udc80z\""},
        StringCase{"CutShortAtTheEnd", "\xe6\x95", "\"\\udce6\\udc95\""},
        StringCase{"CutShortBeforeAscii", "\xe6\x95x", "\"\\udce6\\udc95x\""},
        StringCase{"Latin1Name", "caf\xe9.txt", "\"caf\\udce9.txt\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TsvField, EscapesWhatWouldBreakTheRow) {
    // The backslash is doubled so that a real tab, written \t, stays distinct from a backslash
    // followed by the letter t.
    EXPECT_EQ(TsvField("a\tb\nc\rd\\e f"), "a\\tb\\nc\\rd\\\\e f");
    // Other bytes pass unchanged, even a control byte such as 0x01, because they do not split a
    // row.
    EXPECT_EQ(TsvField("数据 \x01.txt"), "数据 \x01.txt");
}

TEST(VisibleBytes, ShowsPrintableAsciiAndHexForTheRest) {
    EXPECT_EQ(VisibleBytes("1,5e+x"), "1,5e+x");
    // These are the two ends of the range shown as it stands; the blank just below and 0x7f just
    // above are written in hex.
    EXPECT_EQ(VisibleBytes("!~"), "!~");
    // The explicit length keeps the zero byte, which would otherwise end the string after two
    // bytes.
    EXPECT_EQ(VisibleBytes(std::string("\x20\x7f\0\xef\xbc\x91", 6)),
              "\\x20\\x7f\\x00\\xef\\xbc\\x91");
    // A backslash in the datum is itself written as \x5c, so the literal text \x41 cannot be taken
    // for an escaped byte 0x41.
    EXPECT_EQ(VisibleBytes("a\\x41"), "a\\x5cx41");
}

}  // namespace
