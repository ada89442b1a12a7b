#include "RunStatistics.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "DataFile.h"
#include "DataReader.h"
#include "PipelinedRun.h"
#include "RunningFigures.h"

namespace {

// Below this size a file is read on the calling thread: starting threads
// would cost more than they save.
constexpr std::uint64_t kPipelineThreshold = 1024 * 1024;

}  // namespace

TRunOutcome RunStatistics(const std::string& path, TRunObserver* observer) {
    TDataFile file(path, observer != nullptr);
    // A file that cannot be opened shows up as an unreadable first datum.
    if (!file.IsOpen()) return TRunningFigures().BadNext();
    return RunStatistics(std::move(file), observer);
}

TRunOutcome RunStatistics(TDataFile file, TRunObserver* observer) {
    const int processors = AvailableProcessors();
    const bool small = file.IsRegular() && file.Size() < kPipelineThreshold;
    if (processors >= 2 && !small) {
        TPipelineShape shape;
        shape.Workers = processors;
        // A regular file read in large reads is cut into chunks of one read.
        shape.ReadBytes = file.ReadSize();
        shape.ChunkBytes = std::max(shape.ChunkBytes, shape.ReadBytes);
        return RunPipelined(std::move(file), observer, shape);
    }
    TDataReader reader(nullptr, 0, std::move(file), observer);
    TRunningFigures figures;
    return ReadOnOneThread(reader, figures);
}
