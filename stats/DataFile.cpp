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
    if (path.find('\0') != std::string::npos) return;
    int file;
    do {
        file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (file < 0 && errno == EINTR);
    if (file < 0) return;
    struct stat status;
    // Linux opens a directory for reading; it holds no data to read.
    if (::fstat(file, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(file);
        return;
    }
    descriptor_ = file;
    regular_ = S_ISREG(status.st_mode);
    size_ = regular_ ? static_cast<std::uint64_t>(status.st_size) : 0;
    waitsInSlices_ = waitInSlices && !regular_;
    if (waitsInSlices_) return;
    // Blocking reads again, so that a writer that is there is read to its end.
    const int flags = ::fcntl(file, F_GETFL);
    if (flags >= 0) ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK);
}

TDataFile::TDataFile(TDataFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      regular_(other.regular_),
      waitsInSlices_(other.waitsInSlices_),
      size_(other.size_) {}

TDataFile& TDataFile::operator=(TDataFile&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        regular_ = other.regular_;
        waitsInSlices_ = other.waitsInSlices_;
        size_ = other.size_;
    }
    return *this;
}

void TDataFile::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

std::ptrdiff_t TDataFile::Read(unsigned char* into, std::size_t size, TRunObserver* observer,
                               std::uint64_t bytesSoFar) {
    if (descriptor_ < 0) return 0;
    for (;;) {
        const ssize_t got = ::read(descriptor_, into, size);
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        if (!waitsInSlices_ || (errno != EAGAIN && errno != EWOULDBLOCK)) return 0;
        // A stream with nothing to deliver yet: wait a slice, then let the
        // observer decide whether to wait on.
        pollfd ready{descriptor_, POLLIN, 0};
        if (::poll(&ready, 1, kWaitSlice) == 0 && observer != nullptr &&
            !observer->Continue(bytesSoFar))
            return kStopped;
    }
}
