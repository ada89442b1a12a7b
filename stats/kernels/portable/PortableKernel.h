// The portable kernel: the batch scan and the adding that every processor has.
#pragma once

#include <cstddef>

#include "ShortData.h"
#include "TotalInOrder.h"
#include "kernels/Kernel.h"

// The paths every processor has: the short-datum scan, a datum at a time with
// eight digits per step, and AddToTotal's test of each double sum one at a
// time. The other kernels hand on to these what they do not take themselves.
namespace kernels::portable {

inline bool Available() {
    return true;
}

inline std::size_t ConvertBatch(const unsigned char*& p, const unsigned char* limit, double* values,
                                std::size_t count, std::size_t capacity, bool /*moreBlocks*/,
                                TBatchState& /*state*/) {
    return short_data::ConvertShortData(p, limit, values, count, capacity);
}

inline std::size_t SureSums(const double* sums, const double* data, std::size_t count) {
    return total_in_order::SureSumsFrom(0, sums, data, count);
}

inline double AddAll(double total, const double* data, std::size_t count, double& maximum,
                     double& minimum) {
    return total_in_order::AddAll<SureSums>(total, data, count, maximum, minimum);
}

}  // namespace kernels::portable
