// Reading a data file block by block, for both runs.
#include "BlockReader.h"

#include <utility>

#include "DataBytes.h"
#include "FindByte.h"

// The flags ask `file_`, since `file` has been moved from by then; this relies on `file_` being
// declared before them.
TBlockReader::TBlockReader(TDataFile file, TRunObserver* observer, std::uint64_t bytesSoFar)
    : file_(std::move(file)),
      observer_(observer),
      bytesRead_(bytesSoFar),
      ended_(!file_.IsOpen()),
      countsLines_(file_.IsOpen() && !file_.IsRegular()) {}

std::size_t TBlockReader::Read(unsigned char* into, std::size_t room) {
    if (ended_) return 0;
    const std::ptrdiff_t got = file_.Read(into, room, observer_, bytesRead_);
    if (got <= 0) {
        ended_ = true;
        cancelled_ = got == TDataFile::kStopped;
        failed_ = got == TDataFile::kFailed;
        return 0;
    }
    auto size = static_cast<std::size_t>(got);
    if (observer_ != nullptr) {
        // The total counts the whole read, including bytes from a Ctrl-Z on, because the search
        // comes later.
        bytesRead_ += size;
        if (!observer_->Continue(bytesRead_)) {
            ended_ = cancelled_ = true;
            return 0;
        }
    }
    // For "1 2\x1a 3" the mark is at offset 3, so `size` becomes 3; at offset 0 it becomes 0, with
    // `ended_` set.
    if (const unsigned char* ctrlZ = FindByte(into, size, data_bytes::kCtrlZ)) {
        size = static_cast<std::size_t>(ctrlZ - into);
        ended_ = true;
    }
    return size;
}
