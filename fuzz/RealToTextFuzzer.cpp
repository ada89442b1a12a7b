// Feeds every 80-bit encoding to the result text and checks what the text
// promises, not only that it is produced:
//   - the layout: only digits, "-", "E" and the separator (or the words INF
//     and NAN), 1 to 23 characters, no trailing zero behind the separator, never
//     ending in it, scientific notation exactly outside the fixed range;
//   - the value: the text, read back exactly, lies within 0.501 units of the
//     15th place (10^(E-15), E the decimal exponent) from the value.
// Inputs, told apart by their size:
//   8 bytes   a double, widened (what Total, Maximum and Minimum hand over);
//   16 bytes  a double and a 64-bit count, divided in 80 bits (a Mean);
//   10 bytes  any 80-bit encoding, including those the processor rejects,
//   11 bytes  the same and a byte for the separator.
// A long run: fuzz/run.sh real_to_text_fuzzer SECONDS.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "BigNatural.h"
#include "DecimalForm.h"
#include "RealToText.h"

namespace {

constexpr int kExponentBias = 16383;
constexpr std::uint16_t kAllOnesExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::size_t kLongestText = 23;
// Decimal exponents shown in fixed notation.
constexpr int kLowestFixedExponent = -3;
constexpr int kHighestFixedExponent = 15;

[[noreturn]] void Fail(const char* what, TExtended value, const std::string& text) {
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    std::fprintf(stderr, "real_to_text_fuzzer: %s\n  value bytes:", what);
    for (unsigned char b : bytes) std::fprintf(stderr, " %02x", b);
    std::fprintf(stderr, "\n  value: %La\n  text: \"%s\"\n", value, text.c_str());
    std::abort();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A separator that cannot be mistaken for another character of the text.
char SeparatorFrom(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    return IsDigit(c) || c == '-' || c == 'E' ? '.' : c;
}

// The text of a finite nonzero value, taken apart and read back exactly:
//   [-] digits [sep digits] [E [-] digits]
struct TParsedText {
    bool Negative = false;
    bool Scientific = false;
    std::uint64_t Integer = 0;  // all mantissa digits, the separator left out
    int DecimalExponent = 0;    // value = Integer x 10^DecimalExponent
};

// Returns false, with `why` set, when the text breaks the layout.
bool ParseFiniteText(std::string_view text, char separator, TParsedText& parsed, const char*& why) {
    std::size_t i = 0;
    parsed.Negative = i < text.size() && text[i] == '-';
    if (parsed.Negative) ++i;
    // More than 19 digits would not fit the integer; a text holds at most 16.
    constexpr int kMostDigits = 19;
    int mantissaDigits = 0;
    int fractionDigits = 0;
    auto takeDigit = [&] {
        if (mantissaDigits < kMostDigits)
            parsed.Integer = parsed.Integer * 10 + static_cast<unsigned>(text[i] - '0');
        ++mantissaDigits;
        ++i;
    };
    const std::size_t integerBegin = i;
    while (i < text.size() && IsDigit(text[i])) takeDigit();
    if (i == integerBegin) return why = "no digit before the separator", false;
    if (i < text.size() && text[i] == separator) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            takeDigit();
            ++fractionDigits;
        }
        if (fractionDigits == 0) return why = "ends in the separator", false;
        if (text[i - 1] == '0') return why = "trailing zero behind the separator", false;
    }
    if (mantissaDigits > kMostDigits) return why = "too many digits", false;
    int writtenExponent = 0;
    if (i < text.size() && text[i] == 'E') {
        parsed.Scientific = true;
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (negativeExponent) ++i;
        const std::size_t exponentBegin = i;
        while (i < text.size() && IsDigit(text[i]) && i - exponentBegin < 6) {
            writtenExponent = writtenExponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == exponentBegin) return why = "exponent without digits", false;
        if (text[exponentBegin] == '0' && i - exponentBegin > 1)
            return why = "exponent with a leading zero", false;
        if (negativeExponent) writtenExponent = -writtenExponent;
    }
    if (i != text.size()) return why = "a character out of place", false;
    parsed.DecimalExponent = writtenExponent - fractionDigits;
    return true;
}

void CheckFinite(TExtended value, bool sign, std::uint16_t exponentField, std::uint64_t significand,
                 char separator, const std::string& text) {
    const TDecimalForm form = ToDecimalForm(value);
    const int e = form.DecimalExponent;
    if (form.DigitText.empty() || form.DigitText.size() > 15 || form.DigitText.back() == '0')
        Fail("digits of the decimal form out of shape", value, text);

    TParsedText parsed;
    const char* why = nullptr;
    if (!ParseFiniteText(text, separator, parsed, why)) Fail(why, value, text);
    if (parsed.Negative != sign) Fail("sign of the text", value, text);
    const bool fixedRange = e >= kLowestFixedExponent && e <= kHighestFixedExponent;
    if (parsed.Scientific == fixedRange) Fail("fixed or scientific notation", value, text);
    if (parsed.Integer == 0) Fail("a nonzero value shows as zero", value, text);

    // |text - value| <= 0.501 x 10^(E-15) = 501 x 10^(E-18), all exact.
    const TExactNumber shown{parsed.Integer, 0, parsed.DecimalExponent};
    const TExactNumber exact{significand, exponentField - kExponentBias - 63, 0};
    const TExactNumber bound{501, 0, e - 18};
    if (!DistanceAtMost(shown, exact, bound))
        Fail("read back, the text is more than 0.501 units of the 15th place away", value, text);
}

// The value an input stands for, or false for a size that stands for none.
bool ValueOf(const std::uint8_t* data, std::size_t size, TExtended& value) {
    value = 0;
    if (size == 8 || size == 16) {
        double datum;
        std::memcpy(&datum, data, sizeof datum);
        value = datum;
        if (size == 16) {
            std::int64_t count;
            std::memcpy(&count, data + 8, sizeof count);
            if (count == 0) count = 1;
            value /= static_cast<TExtended>(count);
        }
        return true;
    }
    if (size == 10 || size == 11) {
        std::memcpy(&value, data, 10);
        return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TExtended value;
    if (!ValueOf(data, size, value)) return 0;
    const char separator = size == 11 ? SeparatorFrom(data[10]) : '.';

    std::uint8_t bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t significand;
    std::memcpy(&significand, bytes, sizeof significand);
    const std::uint16_t signAndExponent =
        static_cast<std::uint16_t>(bytes[8] | (static_cast<unsigned>(bytes[9]) << 8));
    const bool sign = (signAndExponent & 0x8000) != 0;
    const std::uint16_t exponentField = signAndExponent & kAllOnesExponent;

    const std::string text = RealToText(value, separator);
    if (text.empty() || text.size() > kLongestText) Fail("length of the text", value, text);

    // Zeros (and the encodings read as zero), infinities and not-a-number.
    const bool integerBit = (significand & kIntegerBit) != 0;
    if (exponentField == 0) {
        if (text != "0") Fail("zero", value, text);
        return 0;
    }
    if (exponentField == kAllOnesExponent) {
        const bool infinity = (significand & ~kIntegerBit) == 0 || !integerBit;
        const std::string want = infinity ? (sign ? "-INF" : "INF") : "NAN";
        if (text != want) Fail("infinity or not-a-number", value, text);
        return 0;
    }
    if (!integerBit) {  // an unnormal: not a number to the processor
        if (text != "NAN") Fail("unnormal", value, text);
        return 0;
    }
    CheckFinite(value, sign, exponentField, significand, separator, text);
    return 0;
}
