/*
 * Checks which decimal separator ReadDecimalSeparator reports for the locale variables in the
 * environment, and that asking leaves number formatting in the process unchanged. Each test first
 * sets up a LocaleEnvironment and then makes the call, so the variables are in place when they are
 * read. The table rows run through one parameterized test, while the last test formats a number
 * after the call.
 */
#include "DecimalSeparator.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

namespace {

// Sets the locale variables of the environment for one case and restores
// them afterwards. nullptr leaves a variable unset.
class LocaleEnvironment {
  public:
    LocaleEnvironment(const char* all, const char* numeric, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_NUMERIC", numeric);
        Set("LANG", lang);
    }
    ~LocaleEnvironment() {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) ::unsetenv(name);
    }

  private:
    static void Set(const char* name, const char* value) {
        // The final 1 makes setenv replace an inherited value, so the case does not depend on the
        // shell that started the tests.
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
};

struct SeparatorCase {
    const char* name;
    const char* all;
    const char* numeric;
    const char* lang;
    char separator;
};

std::ostream& operator<<(std::ostream& out, const SeparatorCase& c) {
    return out << c.name;
}

class Separator : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(Separator, FollowsTheUsersNumericLocale) {
    const SeparatorCase& c = GetParam();
    LocaleEnvironment environment(c.all, c.numeric, c.lang);
    EXPECT_EQ(ReadDecimalSeparator(), c.separator);
}

// LC_ALL outranks LC_NUMERIC, which outranks LANG: in NumericOverridesLang, "C" beats the German
// LANG and gives '.'. The rows expecting ',' need the de_DE locales installed, since a missing
// locale gives '.'.
INSTANTIATE_TEST_SUITE_P(
    Locales, Separator,
    ::testing::Values(SeparatorCase{"Unset", nullptr, nullptr, nullptr, '.'},
                      SeparatorCase{"C", "C", nullptr, nullptr, '.'},
                      SeparatorCase{"German", "de_DE.UTF-8", nullptr, nullptr, ','},
                      SeparatorCase{"GermanLatin1", "de_DE.ISO-8859-1", nullptr, nullptr, ','},
                      SeparatorCase{"Chinese", "zh_CN.UTF-8", nullptr, nullptr, '.'},
                      // Pashto's decimal symbol U+066B takes two bytes in UTF-8.
                      SeparatorCase{"MultiByteSymbol", "ps_AF.UTF-8", nullptr, nullptr, '.'},
                      SeparatorCase{"LocaleNotInstalled", "xx_YY.UTF-8", nullptr, nullptr, '.'},
                      SeparatorCase{"LangAlone", nullptr, nullptr, "de_DE.UTF-8", ','},
                      SeparatorCase{"NumericOverridesLang", nullptr, "C", "de_DE.UTF-8", '.'},
                      SeparatorCase{"AllOverridesNumeric", "en_US.UTF-8", "de_DE.UTF-8", nullptr,
                                    '.'}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading the user's separator leaves the process's own locale alone, so
// nothing else starts writing "1,5".
TEST(Separator, LeavesTheProcessLocaleAlone) {
    LocaleEnvironment environment("de_DE.UTF-8", nullptr, nullptr);
    // Without a comma here the check below would prove nothing, as no German locale would have
    // been read.
    ASSERT_EQ(ReadDecimalSeparator(), ',');
    char text[16];
    // snprintf takes its decimal point from the process locale, so a German one left set would
    // give "1,5".
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
}

}  // namespace
