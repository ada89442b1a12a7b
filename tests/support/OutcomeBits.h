#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "Statistics.h"

// A run's outcome as text, every bit of its figures included, so that two
// outcomes compare equal only when they are the same bit for bit (the sign of
// a zero, the last bit of the 80-bit mean), and a difference reads plainly.
inline std::string Bits(const TRunOutcome& outcome) {
    const TStatistics& s = outcome.Statistics;
    std::string text = std::to_string(outcome.Kind) + " bad " + std::to_string(outcome.BadPosition);
    // Where the bad datum begins; its line is counted only for streams.
    if (outcome.Kind == roBadDatum) text += " at " + std::to_string(outcome.BadPlace.Offset);
    if (outcome.Kind == roReadFailed) text += " error " + std::to_string(outcome.ReadError);
    if (outcome.Kind != roDone) return text;
    char mean[10];
    std::memcpy(mean, &s.Mean, sizeof mean);
    text += " count " + std::to_string(s.Count) + " total " +
            std::to_string(std::bit_cast<std::uint64_t>(s.Total)) + " max " +
            std::to_string(std::bit_cast<std::uint64_t>(s.Maximum)) + " min " +
            std::to_string(std::bit_cast<std::uint64_t>(s.Minimum)) + " mean ";
    for (unsigned char byte : mean) text += std::to_string(byte) + ".";
    return text;
}
