#pragma once

#include <cstdint>
#include <optional>

#include "DataFile.h"

// What a window shows of a run on a thread of its own, whatever toolkit draws
// it.

// How long a run goes without a progress window, so that the usual quick run
// looks exactly as if it blocked the window, and how often the progress
// window's share is brought up to date.
inline constexpr int kProgressDelayMs = 500;
inline constexpr int kProgressRefreshMs = 100;

// The size of a regular file, which a run reads to its end (or to its Ctrl-Z);
// nothing for a FIFO, a pipe, a device, or a file that could not be opened,
// whose progress window shows a busy bar.
inline std::optional<std::uint64_t> KnownSize(const TDataFile& file) {
    if (!file.IsRegular()) return std::nullopt;
    return file.Size();
}

// Whole percent of `size` read, rounded down and capped at 100; the product is
// formed in 128 bits, so no file size can overflow it.
//   size 1000, read 250  -> 25
//   size 1000, read 999  -> 99
//   size 1000, read 1200 -> 100 (the file grew while it was read)
inline int PercentRead(std::uint64_t read, std::uint64_t size) {
    if (size == 0 || read >= size) return 100;
    return static_cast<int>(static_cast<unsigned __int128>(read) * 100 / size);
}
