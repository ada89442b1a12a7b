// The POSIX side of the engine's system calls (see SystemCalls.h).
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "SystemCalls.h"

namespace system_calls {

int NoSuchFileError() {
    return ENOENT;
}

int IsDirectoryError() {
    return EISDIR;
}

int NotOpenError() {
    return EBADF;
}

int OutOfMemoryError() {
    return ENOMEM;
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

TOpened OpenForReading(const std::string& path) {
    int handle;
    do {
        // O_NONBLOCK keeps the open of a FIFO without a writer from waiting for one; a later Read
        // that finds nothing yet then gives NotYet instead of blocking.
        handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) return {kNoHandle, errno};
    return {handle, 0};
}

TOpened Duplicate(THandle handle) {
    // The duplicate shares its file position and status flags with the original, so a Read through
    // either moves both; each must be closed on its own.
    const int duplicate = ::fcntl(handle, F_DUPFD_CLOEXEC, 0);
    if (duplicate < 0) return {kNoHandle, errno};
    return {duplicate, 0};
}

THandle StandardInput() {
    return STDIN_FILENO;
}

void Close(THandle handle) {
    ::close(handle);
}

TDescription Describe(THandle handle) {
    TDescription description;
    struct stat status;
    if (::fstat(handle, &status) != 0) {
        description.Error = errno;
        return description;
    }
    if (S_ISDIR(status.st_mode)) {
        description.Kind = TFileKind::Directory;
    } else if (S_ISREG(status.st_mode)) {
        description.Kind = TFileKind::Regular;
        description.Size = static_cast<std::uint64_t>(status.st_size);
        // A handle that was handed over, such as standard input, may already stand partway into
        // the file. A failed seek gives -1, which counts as position 0.
        const off_t at = ::lseek(handle, 0, SEEK_CUR);
        description.Position = at > 0 ? static_cast<std::uint64_t>(at) : 0;
    } else if (S_ISFIFO(status.st_mode)) {
        description.Kind = TFileKind::Fifo;
    }
    return description;
}

void AdviseSequential(THandle handle) {
    ::posix_fadvise(handle, 0, 0, POSIX_FADV_SEQUENTIAL);
}

namespace {

// A stream that has nothing yet says so with EAGAIN; a positioned read never
// waits, so there it is a failure like any other.
TRead ReadResult(ssize_t got, bool mayWait) {
    // Zero bytes is still Bytes: the end of the file, not a failure.
    if (got >= 0) return {TRead::Bytes, static_cast<std::size_t>(got), 0};
    if (mayWait && (errno == EAGAIN || errno == EWOULDBLOCK)) return {TRead::NotYet, 0, 0};
    return {TRead::Failed, 0, errno};
}

}  // namespace

TRead Read(THandle handle, unsigned char* into, std::size_t size) {
    ssize_t got;
    do {
        got = ::read(handle, into, size);
    } while (got < 0 && errno == EINTR);
    return ReadResult(got, true);
}

TRead ReadAt(THandle handle, std::uint64_t offset, unsigned char* into, std::size_t size) {
    ssize_t got;
    do {
        // pread leaves the handle's file position where it was, so calls with different offsets
        // don't disturb each other.
        got = ::pread(handle, into, size, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    return ReadResult(got, false);
}

bool WaitReadable(THandle handle, int milliseconds) {
    pollfd ready{handle, POLLIN, 0};
    // False only when the time runs out. A hang-up or a failed poll, such as one a signal
    // interrupts, also gives true, so a Read after it may still return NotYet.
    return ::poll(&ready, 1, milliseconds) != 0;
}

bool HungUp(THandle handle) {
    pollfd ready{handle, POLLIN, 0};
    // poll reports POLLHUP without being asked for it, and the zero timeout makes this return at
    // once. Bytes written before the hang-up may still be waiting to be read.
    return ::poll(&ready, 1, 0) > 0 && (ready.revents & POLLHUP) != 0;
}

void* MapPages(std::size_t bytes) {
    void* pages =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap signals failure with MAP_FAILED, which is not null; callers get null instead.
    return pages == MAP_FAILED ? nullptr : pages;
}

void UnmapPages(void* pages, std::size_t bytes) {
    ::munmap(pages, bytes);
}

void AdviseHugePage(void* pages) {
    ::madvise(pages, kHugePageBytes, MADV_HUGEPAGE);
}

int AvailableProcessors() {
    cpu_set_t set;
    // Counts the processors this thread may run on: 2 where it is bound to 2 of 16. The fallback
    // may report 0 for unknown, hence the floor of 1.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return std::max<int>(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace system_calls
