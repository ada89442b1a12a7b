#pragma once

#include <cstdint>
#include <string_view>

// A cheap, deterministic choice from the input itself (its FNV-1a hash), so
// that a failing input makes the same choices when it is run again.
inline std::uint64_t Choice(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}
