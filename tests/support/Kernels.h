#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kernels/Kernel.h"

using kernels::TKernelInUse;

// Tests that run once for each kernel the build knows, named by it. A kernel
// the processor lacks is skipped with a line that says so, never replaced by
// another.
//
//   class Adding : public ::testing::TestWithParam<const kernels::TKernel*> {};
//   TEST_P(Adding, ...) { SKIP_WITHOUT_KERNEL(GetParam()); TKernelInUse use(*GetParam()); ... }
//   INSTANTIATE_TEST_SUITE_P(Kernels, Adding, ::testing::ValuesIn(AllKernels()), KernelTestName);

inline std::vector<const kernels::TKernel*> AllKernels() {
    const auto known = kernels::KnownKernels();
    return {known.begin(), known.end()};
}

namespace kernels {
// Failure messages name the kernel.
inline void PrintTo(const TKernel* kernel, std::ostream* out) {
    *out << kernel->Name;
}
}  // namespace kernels

inline std::string KernelTestName(const ::testing::TestParamInfo<const kernels::TKernel*>& info) {
    return info.param->Name;
}

#define SKIP_WITHOUT_KERNEL(kernel)                                                     \
    do {                                                                                \
        if (!(kernel)->Available())                                                     \
            GTEST_SKIP() << "this processor lacks the " << (kernel)->Name << " kernel"; \
    } while (false)
