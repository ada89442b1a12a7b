// A run: one thread for a small file or one core, the pipeline otherwise.
#include "RunStatistics.h"

#include <algorithm>
#include <cstdint>
#include <new>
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
    try {
        const int processors = system_calls::AvailableProcessors();
        const bool small = file.IsRegular() && file.Size() < kPipelineThreshold;
        if (processors >= 2 && !small) {
            TPipelineShape shape;
            shape.Workers = processors;
            // A regular file read in large reads is cut into chunks of one read.
            shape.ReadBytes = file.ReadSize();
            shape.ChunkBytes = std::max(shape.ChunkBytes, shape.ReadBytes);
            try {
                return RunPipelined(std::move(file), observer, shape);
            } catch (const std::bad_alloc&) {
                // The chunks' memory refused (a limit on the address space
                // below some 20 MiB), the file still unread: the one-thread
                // run reads it in a block. A file the pipeline had taken
                // cannot be read again.
                if (!file.IsOpen()) throw;
            }
        }
        TDataReader reader = TDataReader::OfFile(std::move(file), observer);
        TRunningFigures figures;
        return ReadOnOneThread(reader, figures);
    } catch (const std::bad_alloc&) {
        // No figures without the memory to read: the system's reason, as for
        // a read that failed.
        return TRunningFigures::ReadFailed(system_calls::OutOfMemoryError());
    }
}
