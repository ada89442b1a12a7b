#include <windows.h>

#include <iterator>

#include "DecimalSeparator.h"

char ReadDecimalSeparator() {
    constexpr char kFallback = '.';
    // The user's format, with the changes made to it in the regional
    // settings, read afresh each call.
    wchar_t symbol[8] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol,
                                         static_cast<int>(std::size(symbol)));
    // The length counts the closing zero. Only one character that is one byte
    // in UTF-8 fits in the byte that the texts hold.
    if (length != 2 || symbol[0] == L'\0' || symbol[0] >= 0x80) return kFallback;
    return static_cast<char>(symbol[0]);
}
