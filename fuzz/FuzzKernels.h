#pragma once

#include <cstdio>
#include <vector>

#include "kernels/Kernel.h"

// The kernels a fuzz target covers: every one the processor has. Each one it
// lacks is named on standard error once, when the target starts, so a run
// never passes for one that did not check it.
inline const std::vector<const kernels::TKernel*>& CoveredKernels(const char* target) {
    static const std::vector<const kernels::TKernel*> covered = [target] {
        std::vector<const kernels::TKernel*> kernels;
        for (const kernels::TKernel* kernel : kernels::KnownKernels()) {
            if (kernel->Available())
                kernels.push_back(kernel);
            else
                std::fprintf(stderr, "%s: the %s kernel is not covered: this processor lacks it\n",
                             target, kernel->Name);
        }
        return kernels;
    }();
    return covered;
}
