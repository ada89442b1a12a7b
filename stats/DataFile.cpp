// The rules of reading a data file, over the system's calls.
#include "DataFile.h"

#include <utility>

namespace sc = system_calls;

TDataFile::TDataFile(const std::string& path, bool waitInSlices) {
    // A path with a zero byte inside names nothing: the system would see only
    // its first part, which could be another file.
    if (path.find('\0') != std::string::npos) {
        error_ = sc::NoSuchFileError();
        return;
    }
    // Opening a FIFO does not wait for its writer here: the wait belongs to
    // the reads, where a window's run can be cancelled.
    const sc::TOpened opened = sc::OpenForReading(path);
    if (opened.Handle == sc::kNoHandle) {
        error_ = opened.Error;
        return;
    }
    Adopt(opened.Handle, waitInSlices, true);
}

TDataFile TDataFile::FromDescriptor(system_calls::THandle descriptor) {
    TDataFile file;
    // A duplicate shares the position, so reading goes on from where the
    // descriptor stands and leaves it where the reading stopped.
    const sc::TOpened duplicate = sc::Duplicate(descriptor);
    if (duplicate.Handle == sc::kNoHandle) {
        file.error_ = duplicate.Error;
        return file;
    }
    file.Adopt(duplicate.Handle, false, false);
    return file;
}

TDataFile TDataFile::StandardInput() {
    return FromDescriptor(sc::StandardInput());
}

void TDataFile::Adopt(system_calls::THandle descriptor, bool waitInSlices, bool openedByPath) {
    const sc::TDescription description = sc::Describe(descriptor);
    if (description.Error != 0) {
        error_ = description.Error;
        sc::Close(descriptor);
        return;
    }
    // Linux opens a directory for reading; it holds no data to read.
    if (description.Kind == sc::TFileKind::Directory) {
        error_ = sc::IsDirectoryError();
        sc::Close(descriptor);
        return;
    }
    descriptor_ = descriptor;
    regular_ = description.Kind == sc::TFileKind::Regular;
    if (regular_) {
        const std::uint64_t from = description.Position;
        size_ = from < description.Size ? description.Size - from : 0;
        start_ = from;
    }
    largeReads_ = regular_ && openedByPath;
    // Only a hint: a system that ignores it reads the same bytes.
    if (largeReads_) sc::AdviseSequential(descriptor);
    // A pipe or a FIFO handed over as a descriptor had its writer when it was
    // opened; one opened here by its path may not have one yet.
    fifo_ = openedByPath && description.Kind == sc::TFileKind::Fifo;
    waitsInSlices_ = waitInSlices && !regular_;
}

TDataFile::TDataFile(TDataFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, sc::kNoHandle)),
      error_(other.error_),
      regular_(other.regular_),
      fifo_(other.fifo_),
      waitsInSlices_(other.waitsInSlices_),
      largeReads_(other.largeReads_),
      size_(other.size_),
      start_(other.start_) {}

TDataFile& TDataFile::operator=(TDataFile&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, sc::kNoHandle);
        error_ = other.error_;
        regular_ = other.regular_;
        fifo_ = other.fifo_;
        waitsInSlices_ = other.waitsInSlices_;
        largeReads_ = other.largeReads_;
        size_ = other.size_;
        start_ = other.start_;
    }
    return *this;
}

TDataFile TDataFile::Duplicate() const {
    return FromDescriptor(descriptor_);
}

std::ptrdiff_t TDataFile::ReadAt(std::uint64_t offset, unsigned char* into, std::size_t size) {
    const sc::TRead read = sc::ReadAt(descriptor_, offset, into, size);
    if (read.Status == sc::TRead::Bytes) return static_cast<std::ptrdiff_t>(read.Got);
    error_ = read.Error;
    return kFailed;
}

void TDataFile::Close() {
    if (IsOpen()) sc::Close(descriptor_);
    descriptor_ = sc::kNoHandle;
}

std::ptrdiff_t TDataFile::Read(unsigned char* into, std::size_t size, TRunObserver* observer,
                               std::uint64_t bytesSoFar) {
    if (!IsOpen()) {
        error_ = sc::NotOpenError();
        return kFailed;
    }
    for (;;) {
        const sc::TRead read = sc::Read(descriptor_, into, size);
        if (read.Status == sc::TRead::Failed) {
            error_ = read.Error;
            return kFailed;
        }
        if (read.Status == sc::TRead::Bytes && read.Got > 0) {
            // Bytes came from a writer: an empty read is the end from now on.
            fifo_ = false;
            return static_cast<std::ptrdiff_t>(read.Got);
        }
        // A FIFO that has given no byte yet reads as empty both before its
        // first writer comes and after its last one has gone; only in the
        // second case does the system report the hang-up.
        if (read.Status == sc::TRead::Bytes && (!fifo_ || sc::HungUp(descriptor_))) return 0;
        if (!WaitForBytes(observer, bytesSoFar)) return kStopped;
    }
}

// Waits until the stream has bytes, a writer or a hang-up to show. In slices,
// the observer is asked after each empty one; returns false when it says stop.
bool TDataFile::WaitForBytes(TRunObserver* observer, std::uint64_t bytesSoFar) {
    const bool inSlices = waitsInSlices_ && observer != nullptr;
    const bool ready = sc::WaitReadable(descriptor_, inSlices ? kWaitSlice : -1);
    return ready || !inSlices || observer->Continue(bytesSoFar);
}
