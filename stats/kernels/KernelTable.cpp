// The kernel table: one row per kernel, widest first, and the choice among them.
#include <array>
#include <atomic>
#include <cstdlib>
#include <iterator>

#include "kernels/Kernel.h"
#include "kernels/portable/PortableKernel.h"

#if defined(__x86_64__)
#include "kernels/avx2/Avx2Kernel.h"
#include "kernels/avx512/Avx512Kernel.h"
#include "kernels/avx512vbmi2/Avx512Vbmi2Kernel.h"
#include "kernels/ssse3/Ssse3Kernel.h"
#endif

namespace kernels {
namespace {

// The rows, widest first: the first the processor has is the default. Each
// is the kernel of the folder it names.
constexpr TKernel kRows[] = {
#if defined(__x86_64__)
    {"avx512vbmi2", avx512vbmi2::Available, avx512vbmi2::ConvertBatch, avx512vbmi2::AddAll},
    {"avx512", avx512::Available, avx512::ConvertBatch, avx512::AddAll},
    {"avx2", avx2::Available, avx2::ConvertBatch, avx2::AddAll},
    {"ssse3", ssse3::Available, ssse3::ConvertBatch, ssse3::AddAll},
#endif
    {"portable", portable::Available, portable::ConvertBatch, portable::AddAll},
};

// The table as KnownKernels gives it.
constexpr auto kKernels = [] {
    std::array<const TKernel*, std::size(kRows)> kernels{};
    for (std::size_t i = 0; i < kernels.size(); ++i) kernels[i] = &kRows[i];
    return kernels;
}();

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
