// A run: one thread for a small file or one core, the pipeline otherwise.
#include "RunStatistics.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "DataFile.h"
#include "DataReader.h"
#include "OneThreadRun.h"
#include "PipelinedRun.h"
#include "RunningFigures.h"
#include "system/SystemCalls.h"

namespace {

// Below this size a file is read on the calling thread: starting threads
// would cost more than they save.
constexpr std::uint64_t kPipelineThreshold = 1024 * 1024;

}  // namespace

TRunOutcome RunStatistics(const std::string& path, TRunObserver* observer) {
    return RunStatistics(TDataFile(path, observer != nullptr), observer);
}

TRunOutcome RunStatistics(TDataFile file, TRunObserver* observer) {
    // A file that cannot be opened shows up as an unreadable first datum.
    if (!file.IsOpen()) return TRunningFigures().BadNext();
    const int processors = system_calls::AvailableProcessors();
    const bool small = file.IsRegular() && file.Size() < kPipelineThreshold;
    if (processors >= 2 && !small) {
        TPipelineShape shape;
        shape.Workers = processors;
        // A regular file read in large reads is cut into chunks of one read.
        shape.ReadBytes = file.ReadSize();
        shape.ChunkBytes = std::max(shape.ChunkBytes, shape.ReadBytes);
        return RunPipelined(std::move(file), observer, shape);
    }
    TDataReader reader = TDataReader::OfFile(std::move(file), observer);
    TRunningFigures figures;
    return ReadOnOneThread(reader, figures);
}
