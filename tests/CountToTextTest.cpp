#include "CountToText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

struct TCountCase {
    const char* Name;
    std::int64_t Count;
    const char* Text;
};

// A failing row is named, not dumped as bytes.
void PrintTo(const TCountCase& row, std::ostream* out) {
    *out << row.Name;
}

class CountToTextTest : public testing::TestWithParam<TCountCase> {};

TEST_P(CountToTextTest, WritesPlainDecimal) {
    EXPECT_EQ(CountToText(GetParam().Count), GetParam().Text);
}

constexpr TCountCase kCountCases[] = {
    {"Zero", 0, "0"},
    {"One", 1, "1"},
    {"MinusOne", -1, "-1"},
    {"Largest32Bit", std::numeric_limits<std::int32_t>::max(), "2147483647"},
    {"Smallest32Bit", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    {"Largest64Bit", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    // Its magnitude has no int64 of its own: negating it first would overflow.
    {"Smallest64Bit", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
};

INSTANTIATE_TEST_SUITE_P(Counts, CountToTextTest, testing::ValuesIn(kCountCases),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
