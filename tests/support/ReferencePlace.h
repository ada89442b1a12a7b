#pragma once

#include <cstdint>
#include <string>

#include "DatumPlace.h"

// Where the datum at `offset` of `bytes` stands, worked out the plain way:
// one byte at a time from the start, each LF, each CR LF and each lone CR
// ending a line.
inline TDatumPlace ReferencePlace(const std::string& bytes, std::uint64_t offset) {
    TDatumPlace place;
    place.Offset = offset;
    std::uint64_t lineEnds = 0, lineStart = 0;
    for (std::uint64_t i = 0; i < offset; ++i) {
        const bool crBeforeLf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (bytes[i] == '\n' || (bytes[i] == '\r' && !crBeforeLf)) {
            ++lineEnds;
            lineStart = i + 1;
        }
    }
    place.Line = lineEnds + 1;
    place.Column = offset - lineStart + 1;
    for (std::uint64_t i = offset; i < bytes.size() && place.Text.size() < TDatumPlace::kTextBytes;
         ++i) {
        const char c = bytes[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' ||
            c == '\x1a')
            break;
        place.Text += c;
    }
    return place;
}
