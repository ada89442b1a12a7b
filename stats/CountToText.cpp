// The count box's text, by the standard library's integer formatting.
#include "CountToText.h"

#include <charconv>

std::string CountToText(std::int64_t count) {
    char text[20];  // "-9223372036854775808"
    const auto written = std::to_chars(text, text + sizeof text, count);
    return std::string(text, written.ptr);
}
