#include "MachineText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

template <class Real>
std::string Shortest(Real value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Without a format or precision, to_chars writes the shortest text that
    // reads back to the same value, never consulting the locale. The longest
    // for an 80-bit value: a sign, 21 digits, a point, "e-4951".
    char text[64];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
}

// std::to_chars writes hexadecimal without the "0x" that a C literal needs,
// and, unlike printf's %a, never consults the locale.
template <class Real>
std::string Hexadecimal(Real value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char digits[64];
    const Real magnitude = std::fabs(value);
    const char* end =
        std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::hex).ptr;
    std::string text = std::signbit(value) ? "-0x" : "0x";
    text.append(digits, static_cast<std::size_t>(end - digits));
    return text;
}

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 15];
}

// The backslash escapes that tsv fields and JSON strings share, and JSON's
// own besides; nullptr for a byte without one.
const char* TsvEscape(char c) {
    switch (c) {
        case '\\':
            return "\\\\";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        default:
            return nullptr;
    }
}

const char* JsonEscape(char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        default:
            return TsvEscape(c);
    }
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at bytes[at], or 0 when none begins
// there: no overlong form, no surrogate, nothing beyond U+10FFFF.
std::size_t Utf8Length(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    const std::size_t left = bytes.size() - at;
    std::size_t length;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;   // below: overlong
        if (lead == 0xED) secondHigh = 0x9F;  // above: surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;   // below: overlong
        if (lead == 0xF4) secondHigh = 0x8F;  // above: beyond U+10FFFF
    } else {
        return 0;
    }
    if (left < length || byte(1) < secondLow || byte(1) > secondHigh) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    return length;
}

}  // namespace

std::string ShortestText(double value) {
    return Shortest(value);
}

std::string ShortestText(TExtended value) {
    return Shortest(value);
}

std::string HexText(double value) {
    return Hexadecimal(value);
}

std::string HexText(TExtended value) {
    return Hexadecimal(value);
}

std::string JsonString(std::string_view bytes) {
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = Utf8Length(bytes, i);
        if (length == 0) {
            out += "\\udc";
            AppendHexByte(out, byte);
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        if (const char* escape = JsonEscape(static_cast<char>(byte))) {
            out += escape;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00";
            AppendHexByte(out, byte);
        } else {
            out += static_cast<char>(byte);
        }
        ++i;
    }
    return out + "\"";
}

std::string TsvField(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        if (const char* escape = TsvEscape(c))
            out += escape;
        else
            out += c;
    }
    return out;
}

std::string VisibleBytes(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x21 && byte <= 0x7E && byte != '\\') {
            out += c;
        } else {
            out += "\\x";
            AppendHexByte(out, byte);
        }
    }
    return out;
}
