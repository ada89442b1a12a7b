#include "DataFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

TDataFile::TDataFile(const std::string& path, bool waitInSlices) {
    // A path with a zero byte inside names nothing: the system would see only
    // its first part, which could be another file.
    if (path.find('\0') != std::string::npos) {
        error_ = ENOENT;
        return;
    }
    // Non-blocking, so that opening a FIFO does not wait for its writer here:
    // the wait belongs to the reads, where a window's run can be cancelled.
    int file;
    do {
        file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (file < 0 && errno == EINTR);
    if (file < 0) {
        error_ = errno;
        return;
    }
    Adopt(file, waitInSlices, true);
}

TDataFile TDataFile::FromDescriptor(int descriptor) {
    TDataFile file;
    // A duplicate shares the position, so reading goes on from where the
    // descriptor stands and leaves it where the reading stopped.
    const int duplicate = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (duplicate < 0) {
        file.error_ = errno;
        return file;
    }
    file.Adopt(duplicate, false, false);
    return file;
}

void TDataFile::Adopt(int descriptor, bool waitInSlices, bool openedByPath) {
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        error_ = errno;
        ::close(descriptor);
        return;
    }
    // Linux opens a directory for reading; it holds no data to read.
    if (S_ISDIR(status.st_mode)) {
        error_ = EISDIR;
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
    regular_ = S_ISREG(status.st_mode);
    if (regular_) {
        const off_t at = ::lseek(descriptor, 0, SEEK_CUR);
        const auto size = static_cast<std::uint64_t>(status.st_size);
        const auto from = at > 0 ? static_cast<std::uint64_t>(at) : 0;
        size_ = from < size ? size - from : 0;
        start_ = from;
    }
    largeReads_ = regular_ && openedByPath;
    // Only a hint: a system that ignores it reads the same bytes.
    if (largeReads_) ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    // A pipe or a FIFO handed over as a descriptor had its writer when it was
    // opened; one opened here by its path may not have one yet.
    fifo_ = openedByPath && S_ISFIFO(status.st_mode);
    waitsInSlices_ = waitInSlices && !regular_;
}

TDataFile::TDataFile(TDataFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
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
        descriptor_ = std::exchange(other.descriptor_, -1);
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
    for (;;) {
        const ssize_t got = ::pread(descriptor_, into, size, static_cast<off_t>(offset));
        if (got >= 0) return got;
        if (errno != EINTR) {
            error_ = errno;
            return kFailed;
        }
    }
}

void TDataFile::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

std::ptrdiff_t TDataFile::Read(unsigned char* into, std::size_t size, TRunObserver* observer,
                               std::uint64_t bytesSoFar) {
    if (descriptor_ < 0) {
        error_ = EBADF;
        return kFailed;
    }
    for (;;) {
        const ssize_t got = ::read(descriptor_, into, size);
        if (got > 0) {
            // Bytes came from a writer: an empty read is the end from now on.
            fifo_ = false;
            return got;
        }
        if (got == 0) {
            if (!fifo_ || AtEndOfFifo()) return 0;
        } else if (errno == EINTR) {
            continue;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            error_ = errno;
            return kFailed;
        }
        if (!WaitForBytes(observer, bytesSoFar)) return kStopped;
    }
}

// A FIFO that has given no byte yet reads as empty both before its first
// writer comes and after its last one has gone; only in the second case does
// the system report the hang-up.
bool TDataFile::AtEndOfFifo() const {
    pollfd ready{descriptor_, POLLIN, 0};
    return ::poll(&ready, 1, 0) > 0 && (ready.revents & POLLHUP) != 0;
}

// Waits until the stream has bytes, a writer or a hang-up to show. In slices,
// the observer is asked after each empty one; returns false when it says stop.
bool TDataFile::WaitForBytes(TRunObserver* observer, std::uint64_t bytesSoFar) {
    const bool inSlices = waitsInSlices_ && observer != nullptr;
    pollfd ready{descriptor_, POLLIN, 0};
    const int events = ::poll(&ready, 1, inSlices ? kWaitSlice : -1);
    return !(events == 0 && inSlices && !observer->Continue(bytesSoFar));
}
