#include <atomic>
#include <cstdlib>

#include "Kernel.h"
#include "Portable.h"

#if defined(__x86_64__)
#include "Avx2Adding.h"
#include "Avx512Adding.h"
#include "Avx512Scan.h"
#include "Avx512Vbmi2Scan.h"
#include "Ssse3Scan.h"
#endif

namespace kernels {
namespace {

// The rows, widest first: the first the processor has is the default.
#if defined(__x86_64__)
constexpr TKernel kAvx512Vbmi2 = {
    "avx512vbmi2", [] { return avx512_vbmi2_scan::Available() && avx512_adding::Available(); },
    avx512_vbmi2_scan::ConvertShortData, avx512_adding::AddAll};
constexpr TKernel kAvx512 = {"avx512",
                             [] { return avx512_scan::Available() && avx512_adding::Available(); },
                             avx512_scan::ConvertShortData, avx512_adding::AddAll};
constexpr TKernel kAvx2 = {"avx2",
                           [] { return ssse3_scan::Available() && avx2_adding::Available(); },
                           ssse3_scan::ConvertShortData, avx2_adding::AddAll};
constexpr TKernel kSsse3 = {"ssse3", ssse3_scan::Available, ssse3_scan::ConvertShortData,
                            portable_path::AddAll};
#endif
constexpr TKernel kPortable = {"portable", [] { return true; }, portable_path::ConvertShortData,
                               portable_path::AddAll};

constexpr const TKernel* kKernels[] = {
#if defined(__x86_64__)
    &kAvx512Vbmi2, &kAvx512, &kAvx2, &kSsse3,
#endif
    &kPortable,
};

// The names of the kernels among `kernels` that this processor has.
std::string AvailableNames(std::span<const TKernel* const> kernels) {
    std::string names;
    for (const TKernel* kernel : kernels) {
        if (!kernel->Available()) continue;
        if (!names.empty()) names += ", ";
        names += kernel->Name;
    }
    return names;
}

// The kernel UseKernel chose, else null for the choice of SHULAN_KERNEL.
std::atomic<const TKernel*> kernelInUse{nullptr};

}  // namespace

std::span<const TKernel* const> KnownKernels() {
    return kKernels;
}

TKernelChoice ChooseKernel(const char* forced, std::span<const TKernel* const> kernels) {
    TKernelChoice choice;
    if (forced == nullptr || *forced == '\0') {
        for (const TKernel* kernel : kernels) {
            if (kernel->Available()) {
                choice.Kernel = kernel;
                break;
            }
        }
        return choice;
    }
    const TKernel* named = nullptr;
    for (const TKernel* kernel : kernels)
        if (std::string_view(kernel->Name) == forced) named = kernel;
    if (named != nullptr && named->Available()) {
        choice.Kernel = named;
        return choice;
    }
    choice.Problem = std::string("SHULAN_KERNEL=") + forced + ": " +
                     (named == nullptr ? "no such kernel; this processor can use "
                                       : "this processor lacks it; it can use ") +
                     AvailableNames(kernels);
    return choice;
}

const TKernelChoice& KernelChoice() {
    static const TKernelChoice choice = ChooseKernel(std::getenv("SHULAN_KERNEL"), kKernels);
    return choice;
}

const TKernel& ActiveKernel() {
    if (const TKernel* used = kernelInUse.load(std::memory_order_acquire)) return *used;
    if (const TKernel* chosen = KernelChoice().Kernel) return *chosen;
    return *ChooseKernel(nullptr, kKernels).Kernel;
}

const TKernel& UseKernel(const TKernel& kernel) {
    const TKernel& before = ActiveKernel();
    kernelInUse.store(&kernel, std::memory_order_release);
    return before;
}

const TKernel* KernelNamed(std::string_view name) {
    for (const TKernel* kernel : kKernels)
        if (name == kernel->Name) return kernel;
    return nullptr;
}

}  // namespace kernels
