// The runs on a real pipe whose every read comes back at a size the input
// picks, down to single bytes, against the one-thread run of the same bytes
// read from a file: the same outcome, bad position and figures, bit for bit.
// Reads of streams come back short at any size; no run may fill a buffer on
// the belief that an earlier read was full.
//
// Input: byte 0 chooses the chunk size (1 to 511), byte 1 the largest read the
// pipelined run asks for (1 to 64) and the workers (1 to 3), byte 2 how many
// piece sizes follow (1 to 16), each byte of those a piece of 1 to 255 bytes
// or, for 0, of 4096; the rest is the data, fed through the pipe piece by
// piece, the sizes taken in turn.
//
// The file is read with the portable kernel, the pipe with one of the kernels
// the processor has, chosen by the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DataReader.h"
#include "FuzzFile.h"
#include "FuzzKernels.h"
#include "InputChoice.h"
#include "OneThreadRun.h"
#include "PipelinedRun.h"
#include "RunningFigures.h"
#include "support/OutcomeBits.h"
#include "support/PacedPipe.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& got, const std::string& expected) {
    std::fprintf(stderr, "pipe_fuzzer: %s (kernel %s)\n  got      %s\n  expected %s\n", what,
                 kernels::ActiveKernel().Name, got.c_str(), expected.c_str());
    std::abort();
}

constexpr std::size_t kHeader = 3;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CoveredKernels("pipe_fuzzer");  // names the kernels it cannot cover
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader) return 0;
    const std::size_t pieceCount = 1 + data[2] % 16;
    if (size < kHeader + pieceCount) return 0;
    std::vector<std::size_t> pieces;
    for (std::size_t i = 0; i < pieceCount; ++i) {
        const std::uint8_t piece = data[kHeader + i];
        pieces.push_back(piece == 0 ? 4096 : piece);
    }
    const std::string bytes(reinterpret_cast<const char*>(data) + kHeader + pieceCount,
                            size - kHeader - pieceCount);

    static const TFuzzFile file;
    file.Write(bytes);
    std::string expected;
    {
        const kernels::TKernelInUse portable(*kernels::KernelNamed("portable"));
        TDataReader fileReader(file.Path());
        TRunningFigures fileFigures;
        expected = Bits(ReadOnOneThread(fileReader, fileFigures));
    }
    const std::vector<const kernels::TKernel*>& covered = CoveredKernels("pipe_fuzzer");
    const kernels::TKernel& kernel = *covered[Choice(bytes) % covered.size()];
    const kernels::TKernelInUse use(kernel);

    TPipelineShape shape;
    shape.ChunkBytes = 1 + data[0] * 2u;
    shape.ReadBytes = 1 + (data[1] & 63u);
    shape.Workers = 1 + (data[1] >> 6) % 3;
    {
        PacedPipe pipe(bytes, pieces);
        const std::string got =
            Bits(RunPipelined(TDataFile::FromDescriptor(pipe.ReadEnd()), nullptr, shape));
        if (got != expected) Fail("the pipelined run on the pipe differs", got, expected);
    }
    {
        PacedPipe pipe(bytes, pieces);
        TDataReader reader = TDataReader::OfFile(TDataFile::FromDescriptor(pipe.ReadEnd()));
        TRunningFigures figures;
        const std::string got = Bits(ReadOnOneThread(reader, figures));
        if (got != expected) Fail("the one-thread run on the pipe differs", got, expected);
    }
    return 0;
}
