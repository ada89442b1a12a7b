#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// Rows of the tests that send bytes through a PacedPipe: the bytes, and the
// pieces the writer writes them in (each read comes back with at most one).
struct PipeCase {
    const char* name;
    std::string bytes;
    std::vector<std::size_t> pieces;
};

inline std::ostream& operator<<(std::ostream& out, const PipeCase& c) {
    return out << c.name;
}

// 16 reads of 4096 bytes, one of 32, then 4096 at a time: a datum longer than
// a chunk meets the chunk's end just after a short read, where a read asked
// for a whole read's size instead of the room left ran past the chunk.
inline std::vector<std::size_t> FullReadsThenAShortOne() {
    std::vector<std::size_t> pieces(16, 4096);
    pieces.push_back(32);
    pieces.push_back(4096);
    return pieces;
}

// A datum longer than any chunk.
inline std::string GiantDatum() {
    return "1." + std::string(150000, '0');
}
