// The pipelined run against the one-thread run on arbitrary bytes: the same
// outcome, the same bad position, and the same count, total, mean, maximum
// and minimum bit for bit, whatever the chunk size, read size and number of
// workers. The first two input bytes choose those; the rest is the file.
// With reads of 1 to 32 bytes and chunks of 1 to 512, a fuzz input of a few
// hundred bytes is cut in many places, inside white-space runs, next to
// Ctrl-Z and bad bytes, and through data too long for a chunk.
//
// The one-thread run reads with the portable kernel, the pipelined runs with
// one of the kernels the processor has, chosen by the input, so the corpus
// covers each of them.
//
// Also checked: an observer that always continues changes nothing, and one
// that stops at some block gives roCancelled.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "DataReader.h"
#include "FuzzFile.h"
#include "FuzzKernels.h"
#include "InputChoice.h"
#include "OneThreadRun.h"
#include "PipelinedRun.h"
#include "RunningFigures.h"
#include "support/OutcomeBits.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& got, const std::string& expected) {
    std::fprintf(stderr, "pipeline_fuzzer: %s (kernel %s)\n  got      %s\n  expected %s\n", what,
                 kernels::ActiveKernel().Name, got.c_str(), expected.c_str());
    std::abort();
}

class TStopAt : public TRunObserver {
  public:
    explicit TStopAt(int calls) : left_(calls) {}
    bool Continue(std::uint64_t) override { return --left_ > 0; }

  private:
    int left_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CoveredKernels("pipeline_fuzzer");  // names the kernels it cannot cover
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const TFuzzFile file;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    file.Write(bytes);

    TPipelineShape shape;
    shape.ChunkBytes = 1 + data[0] * 2u;
    shape.ReadBytes = 1 + (data[1] & 31u);
    shape.Workers = 1 + (data[1] >> 5) % 3;

    std::string expected;
    {
        const kernels::TKernelInUse portable(*kernels::KernelNamed("portable"));
        TDataReader reader(file.Path());
        TRunningFigures figures;
        expected = Bits(ReadOnOneThread(reader, figures));
    }
    const std::vector<const kernels::TKernel*>& covered = CoveredKernels("pipeline_fuzzer");
    const kernels::TKernel& kernel = *covered[Choice(bytes) % covered.size()];
    const kernels::TKernelInUse use(kernel);
    const std::string got = Bits(RunPipelined(file.Path(), nullptr, shape));
    if (got != expected) Fail("the pipelined run differs from the one-thread run", got, expected);

    TStopAt never(1 << 30);
    const std::string heard = Bits(RunPipelined(file.Path(), &never, shape));
    if (heard != expected)
        Fail("an observer that always continues changed the outcome", heard, expected);

    // A stop at a read that the run makes: one of the reads of data.
    const std::size_t reads = (bytes.size() + shape.ReadBytes - 1) / shape.ReadBytes;
    if (reads > 0) {
        TStopAt stop(1 + static_cast<int>(data[0] % reads));
        const TRunOutcome stopped = RunPipelined(file.Path(), &stop, shape);
        if (stopped.Kind != roCancelled && Bits(stopped) != expected)
            Fail("a stopped run returned figures of its own", Bits(stopped), expected);
    }
    return 0;
}
