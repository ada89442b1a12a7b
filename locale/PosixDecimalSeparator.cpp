#include "DecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

char ReadDecimalSeparator() {
    constexpr char kFallback = '.';
    // A private locale object built from the environment: reading it leaves the
    // global and the thread locale alone.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return kFallback;
    const char* symbol = nl_langinfo_l(RADIXCHAR, user);
    // Only a symbol of exactly one single-byte character can serve; a longer
    // one, or none, would not fit in the one byte that the texts hold.
    char separator = kFallback;
    if (symbol != nullptr && std::strlen(symbol) == 1) separator = symbol[0];
    freelocale(user);
    return separator;
}
