#include "FindByte.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every block size up to three 64-byte rounds and a tail, with the byte at
// every place or nowhere, among bytes one below and one above it (a compare
// that is off by one would take those); a second copy after the first must
// not be found instead.
TEST(FindByte, FindsTheFirstAtEveryPlace) {
    constexpr unsigned char kWanted = 0x1A;
    for (std::size_t size = 0; size <= 3 * 64 + 17; ++size) {
        std::vector<unsigned char> block(size + 1);
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = i % 2 ? kWanted - 1 : kWanted + 1;
        EXPECT_EQ(FindByte(block.data(), size, kWanted), nullptr) << size;
        // Past the end: not among the bytes searched.
        block[size] = kWanted;
        EXPECT_EQ(FindByte(block.data(), size, kWanted), nullptr) << size;
        for (std::size_t place = 0; place < size; ++place) {
            std::vector<unsigned char> with = block;
            with[place] = kWanted;
            if (place + 1 < size) with[size - 1] = kWanted;
            EXPECT_EQ(FindByte(with.data(), size, kWanted), with.data() + place)
                << "size " << size << ", place " << place;
        }
    }
}

}  // namespace
