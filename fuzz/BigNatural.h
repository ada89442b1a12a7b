#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// A natural number of any size, just enough to compare decimal and binary
// fractions exactly: both sides of a comparison are scaled to integers by
// powers of two and ten, which for 80-bit values takes some 33,000 bits.
// Slow and simple on purpose; the fuzzers need it to be obviously right.
class TBigNatural {
  public:
    explicit TBigNatural(std::uint64_t value = 0) {
        while (value != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
    }

    bool IsZero() const { return limbs_.empty(); }

    TBigNatural& MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
        Trim();
        return *this;
    }

    TBigNatural& MultiplyByPowerOfTen(unsigned exponent) {
        constexpr std::uint32_t kTenToTheNine = 1000000000;
        for (; exponent >= 9; exponent -= 9) MultiplyBy(kTenToTheNine);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= 10;
        return MultiplyBy(rest);
    }

    TBigNatural& ShiftLeft(unsigned bits) {
        if (IsZero() || bits == 0) return *this;
        const unsigned wholeLimbs = bits / 32;
        const unsigned partBits = bits % 32;
        if (partBits != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - partBits);
                limb = (limb << partBits) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), wholeLimbs, 0u);
        return *this;
    }

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int Compare(const TBigNatural& a, const TBigNatural& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

    // |a - b|
    friend TBigNatural Distance(const TBigNatural& a, const TBigNatural& b) {
        const bool aIsLarger = Compare(a, b) >= 0;
        const TBigNatural& large = aIsLarger ? a : b;
        const TBigNatural& small = aIsLarger ? b : a;
        TBigNatural difference = large;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
            std::int64_t limb = std::int64_t{difference.limbs_[i]} - borrow -
                                (i < small.limbs_.size() ? std::int64_t{small.limbs_[i]} : 0);
            borrow = limb < 0 ? 1 : 0;
            if (limb < 0) limb += std::int64_t{1} << 32;
            difference.limbs_[i] = static_cast<std::uint32_t>(limb);
        }
        difference.Trim();
        return difference;
    }

  private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

// A number of the form Integer x 2^BinaryExponent x 10^DecimalExponent, exact.
struct TExactNumber {
    std::uint64_t Integer = 0;
    int BinaryExponent = 0;
    int DecimalExponent = 0;
};

// Scales a, b and c by one common power of two and of ten so that all three
// become integers, and tells whether |a - b| <= c.
inline bool DistanceAtMost(const TExactNumber& a, const TExactNumber& b, const TExactNumber& c) {
    const int lowestTwo = std::min({a.BinaryExponent, b.BinaryExponent, c.BinaryExponent});
    const int lowestTen = std::min({a.DecimalExponent, b.DecimalExponent, c.DecimalExponent});
    auto scaled = [&](const TExactNumber& n) {
        TBigNatural big(n.Integer);
        big.MultiplyByPowerOfTen(static_cast<unsigned>(n.DecimalExponent - lowestTen));
        big.ShiftLeft(static_cast<unsigned>(n.BinaryExponent - lowestTwo));
        return big;
    };
    return Compare(Distance(scaled(a), scaled(b)), scaled(c)) <= 0;
}
