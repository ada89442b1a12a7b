// Windows' UTF-16 texts and the UTF-8 that the program holds its texts in.
#pragma once

#include <string>
#include <string_view>

namespace system_calls {

// Both give an empty text for one that is not valid in its encoding.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace system_calls
