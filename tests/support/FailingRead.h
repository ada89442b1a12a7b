#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

// A descriptor whose reads return `bytes` and then fail with EIO, as a disk or
// network file system that gives up part way does. It is /proc/self/mem opened
// at a mapping of ours that ends with `bytes`, followed by a page that maps an
// empty file beyond its end: reads go through the memory until they reach
// that page, where the system fails them. A real failing read, with no
// stand-in for the system call. (An unmapped page would do the same only
// until something else, another thread's allocator say, is mapped there.)
//
// The descriptor reads this process's memory wherever it is read, so a child
// given it as standard input reads the same bytes and meets the same failure.
class FailingRead {
  public:
    explicit FailingRead(const std::string& bytes) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t pages = (bytes.size() + page - 1) / page + 1;
        size_ = (pages + 1) * page;
        void* mapped =
            ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::runtime_error("mmap");
        memory_ = static_cast<char*>(mapped);
        char* gap = memory_ + pages * page;
        const int empty = ::memfd_create("failing-read", MFD_CLOEXEC);
        if (empty < 0) throw std::runtime_error("memfd_create");
        const bool covered = ::mmap(gap, page, PROT_READ, MAP_SHARED | MAP_FIXED, empty, 0) == gap;
        ::close(empty);
        if (!covered) throw std::runtime_error("mmap of the failing page");
        char* start = gap - bytes.size();
        std::memcpy(start, bytes.data(), bytes.size());
        descriptor_ = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        if (descriptor_ < 0) throw std::runtime_error("open /proc/self/mem");
        const auto at = static_cast<off_t>(reinterpret_cast<std::uintptr_t>(start));
        if (::lseek(descriptor_, at, SEEK_SET) != at) throw std::runtime_error("lseek");
    }
    ~FailingRead() {
        ::close(descriptor_);
        ::munmap(memory_, size_);
    }
    FailingRead(const FailingRead&) = delete;
    FailingRead& operator=(const FailingRead&) = delete;

    // Positioned at the first of the bytes.
    int Descriptor() const { return descriptor_; }

  private:
    char* memory_ = nullptr;
    std::size_t size_ = 0;
    int descriptor_ = -1;
};
