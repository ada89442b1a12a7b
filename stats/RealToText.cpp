// A result box's text of a real: fixed or scientific, 15 digits.
#include "RealToText.h"

#include <charconv>
#include <cstddef>
#include <string_view>

#include "DecimalForm.h"

namespace {

// Decimal exponents (of 0.d1d2... x 10^E) shown in fixed notation: down to
// 0.0001 and up to 15 integer digits, the precision of the figure.
constexpr int kLowestFixedExponent = -3;
constexpr int kHighestFixedExponent = kDigitsShown;

// "-" + "d" + separator + 14 digits + "E-" + 4 exponent digits.
constexpr std::size_t kLongestText = 23;

void AppendFixed(std::string& text, std::string_view digits, int exponent, char separator) {
    if (exponent <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += digits;
        return;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent);
    if (digits.size() <= integerDigits) {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
        return;
    }
    text += digits.substr(0, integerDigits);
    text += separator;
    text += digits.substr(integerDigits);
}

void AppendScientific(std::string& text, std::string_view digits, int exponent, char separator) {
    text += digits.front();
    if (digits.size() > 1) {
        text += separator;
        text += digits.substr(1);
    }
    text += 'E';
    // 0.d1d2... x 10^E is d1.d2... x 10^(E-1); to_chars writes a "-" but no "+".
    char exponentText[8];
    const auto written =
        std::to_chars(exponentText, exponentText + sizeof exponentText, exponent - 1);
    text.append(exponentText, written.ptr);
}

}  // namespace

std::string RealToText(TExtended value, char separator) {
    const TDecimalForm form = ToDecimalForm(value);
    if (form.DecimalExponent == kNotANumberExponent) return "NAN";

    std::string text;
    text.reserve(kLongestText);
    if (form.IsNegative) text += '-';
    if (form.DecimalExponent == kInfinityExponent) {
        text += "INF";
    } else if (form.DigitText.empty()) {
        text += '0';
    } else if (form.DecimalExponent >= kLowestFixedExponent &&
               form.DecimalExponent <= kHighestFixedExponent) {
        AppendFixed(text, form.DigitText, form.DecimalExponent, separator);
    } else {
        AppendScientific(text, form.DigitText, form.DecimalExponent, separator);
    }
    return text;
}
