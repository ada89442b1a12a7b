// The kernel seam: what a kernel is, the choice of one (SHULAN_KERNEL) and the one in use.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// The seam for processor-specific code. A kernel is one row of the kernel
// table: a name, whether this processor can run it, the reader's batch scan
// and the adding. The table (KernelTable.cpp) lists the rows widest first;
// the engine picks one once, at its first use (the front ends make that their
// start-up), and every reader and every adding made afterwards calls through
// it.
//
//   avx512vbmi2  AVX-512 VBMI2 scan (eight plain data at once, four long or
//                plain ones at once, else as avx512), AVX-512 adding
//   avx512    AVX-512 scan (four plain data at once, a long datum from 32
//             bytes), AVX-512 adding
//   avx2      SSSE3 scan (one plain datum from 16 bytes), AVX2 adding
//   ssse3     SSSE3 scan, portable adding
//   portable  portable scan (a short datum eight digits at a time), portable adding
//
// Every kernel gives the same values, bad data and figures as every other for
// every file: each path states in its own header which inputs it takes, which
// it hands on to the portable code, and why its results cannot differ.
//
// Each kernel is a folder here named as its row (portable/, ssse3/, avx2/,
// avx512/, avx512vbmi2/), the only code of the engine that asks what the
// processor has: <Name>Kernel.h holds its Available, ConvertBatch and AddAll,
// and the files beside it its helpers, named by what they read and how many
// at a time (PlainByFour.h: plain data, four at once; SumsByEight.h: the
// adding's sums, eight at once). Target.h names each instruction set's
// target attribute. A new kernel is a new folder and a row of the table.
//
// The words for data, each with one meaning in every kernel:
//   short datum  one the portable short scan reads in one go
//                (short_data::ScanShortDatum: at most 17 significant digits,
//                an exponent of at most 4 digits); the portable kernel's
//                batch reads these, and the reader the rest byte by byte
//   plain datum  one with no exponent and few digits ([+|-] digits
//                [. digits]; each scan says how few): "-12.5"
//   long datum   one too long for the 16-byte plain scans (more digits, or
//                an exponent), as programs write doubles in full:
//                "-4.5035996273704961e+19" (most long data are short ones
//                too: "short" speaks of the short scan, "long" of the 16
//                bytes)
namespace kernels {

// What a kernel's batch scan keeps from one call to the next while one
// reader reads (how its tactic has fared on the data so far). The reader
// holds it, all zero bytes at first, and never looks into it: each kernel
// that keeps anything lays its own struct over it with LoadKept and
// StoreKept, and reads all zero bytes as "nothing yet".
struct TBatchState {
    alignas(8) unsigned char Bytes[16] = {};
};

template <class TKept>
TKept LoadKept(const TBatchState& state) {
    static_assert(sizeof(TKept) <= sizeof(state.Bytes) && std::is_trivially_copyable_v<TKept>);
    TKept kept;
    std::memcpy(&kept, state.Bytes, sizeof(TKept));
    return kept;
}

template <class TKept>
void StoreKept(TBatchState& state, const TKept& kept) {
    static_assert(sizeof(TKept) <= sizeof(state.Bytes) && std::is_trivially_copyable_v<TKept>);
    std::memcpy(state.Bytes, &kept, sizeof(TKept));
}

// The reader's batch scan: converts the data from `p` on that the kernel's
// scans take into `values` from `count` up to `capacity`, and returns the new count; `p` is left at
// the first datum it did not read (or at white space before it). Data it
// refuses, and the last bytes before `limit`, are left to the reader's
// datum-by-datum scan, which reads them from there. With `moreBlocks`, the
// scan may stop up to short_data::kWindowRoom bytes before `limit` for the
// reader to read the next block behind them; it never reads past `limit` plus
// the reader's zero bytes after it.
using TConvertBatch = std::size_t (*)(const unsigned char*& p, const unsigned char* limit,
                                      double* values, std::size_t count, std::size_t capacity,
                                      bool moreBlocks, TBatchState& state);

// The adding: AddToTotal over `count` data in file order from `total`, and
// the later-wins maximum and minimum of them on top of `maximum` and
// `minimum` (total_in_order::AddAll with the kernel's test of its double
// sums). Returns the new total.
using TAddAll = double (*)(double total, const double* data, std::size_t count, double& maximum,
                           double& minimum);

struct TKernel {
    const char* Name;     // what SHULAN_KERNEL calls it, and test names
    bool (*Available)();  // whether this processor has every instruction it uses
    TConvertBatch ConvertBatch;
    TAddAll AddAll;
};

// Every kernel this build knows, widest first, whether or not this processor
// has it. The last is the portable one, which every processor has.
std::span<const TKernel* const> KnownKernels();

// The kernel a choice names, or why there is none.
struct TKernelChoice {
    const TKernel* Kernel = nullptr;  // null when the choice cannot be used
    std::string Problem;              // one line naming SHULAN_KERNEL, when Kernel is null
};

// The kernel that `forced` (the value of SHULAN_KERNEL, null when unset) names
// among `kernels` (widest first): unset or empty, the widest the processor
// has; a name of a kernel it has, that kernel; anything else, no kernel and a
// line that names the variable and the kernels this processor has:
//   null, "", or "avx512" on a processor with it  -> avx512
//   "ssse3"                                       -> ssse3
//   "sse9"    -> "SHULAN_KERNEL=sse9: no such kernel; this processor can use
//                 avx512, avx2, ssse3, portable"
//   "avx512" on a processor without it
//             -> "SHULAN_KERNEL=avx512: this processor lacks it; it can use
//                 avx2, ssse3, portable"
TKernelChoice ChooseKernel(const char* forced, std::span<const TKernel* const> kernels);

// The choice SHULAN_KERNEL makes among the known kernels, read once, at the
// first call of this or of ActiveKernel. Both front ends check it before any
// run and refuse to start with its Problem.
const TKernelChoice& KernelChoice();

// The kernel that readers and addings made from now on use: the choice of
// SHULAN_KERNEL (the widest the processor has where that choice cannot be
// used, which the front ends never let happen), unless UseKernel said
// otherwise.
const TKernel& ActiveKernel();

// Makes `kernel` the active one (tests and benchmarks run each kernel the
// processor has this way) and returns the one it replaces. Readers and
// addings already made keep theirs.
const TKernel& UseKernel(const TKernel& kernel);

// UseKernel for as long as it lives, then the kernel before it again.
class TKernelInUse {
  public:
    explicit TKernelInUse(const TKernel& kernel) : before_(UseKernel(kernel)) {}
    ~TKernelInUse() { UseKernel(before_); }
    TKernelInUse(const TKernelInUse&) = delete;
    TKernelInUse& operator=(const TKernelInUse&) = delete;

  private:
    const TKernel& before_;
};

// The known kernel called `name`, whether or not the processor has it; null
// for a name no kernel has.
const TKernel* KernelNamed(std::string_view name);

}  // namespace kernels
