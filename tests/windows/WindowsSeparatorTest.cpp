// The decimal separator from the user's regional format on Windows, changed
// as the regional settings change it, and put back afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "DecimalSeparator.h"

namespace {

class UsersDecimalSymbol {
  public:
    UsersDecimalSymbol() {
        wchar_t symbol[8] = {};
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol,
                         static_cast<int>(std::size(symbol)));
        saved_ = symbol;
    }
    ~UsersDecimalSymbol() { Set(saved_.c_str()); }
    static bool Set(const wchar_t* symbol) {
        return ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol) != FALSE;
    }

  private:
    std::wstring saved_;
};

TEST(WindowsSeparator, FollowsTheUsersRegionalFormat) {
    UsersDecimalSymbol restore;
    const struct {
        const wchar_t* symbol;
        char separator;
    } cases[] = {
        {L",", ','},         {L".", '.'},
        {L"'", '\''},        {L",,", '.'},  // two characters do not fit in one
        {L"\u066B", '.'},                   // the Arabic separator is more than one byte
        {L"\u00B7", '.'},                   // so is the middle dot, just past ASCII
        {L"\u007F", '\x7F'},                // the last one-byte character still fits
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(UsersDecimalSymbol::Set(c.symbol));
        EXPECT_EQ(ReadDecimalSeparator(), c.separator) << static_cast<int>(c.symbol[0]);
    }
}

}  // namespace
