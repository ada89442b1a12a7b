#include "ChunkArena.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapArrays = true;
#else
constexpr bool kHeapArrays = false;
#endif

std::size_t RoundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

}  // namespace

TChunkArena::TChunkArena(std::size_t arrays, std::size_t bytesEach) {
    if (kHeapArrays) {
        heapArrays_.reset(new std::unique_ptr<unsigned char[]>[arrays]);
        for (std::size_t i = 0; i < arrays; ++i) heapArrays_[i].reset(new unsigned char[bytesEach]);
        return;
    }
    stride_ = RoundUp(bytesEach, kPage);
    const std::size_t used = arrays * stride_;
    // Room to move the start to a 2 MiB boundary: huge pages are aligned.
    mappingSize_ = used + kHugePage;
    mapping_ =
        mmap(nullptr, mappingSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw std::bad_alloc();
    }
    const auto start = RoundUp(reinterpret_cast<std::uintptr_t>(mapping_), kHugePage);
    first_ = reinterpret_cast<unsigned char*>(start);
    // A huge page is resident as a whole once any byte of it is touched,
    // and a chunk fills about a third of its array: one huge page at most,
    // and only one the arrays fill whole, so that memory grows by less than
    // 2 MiB however many threads there are. Only advice: without huge pages
    // the arrays work the same.
    if (used >= kHugePage) madvise(first_, kHugePage, MADV_HUGEPAGE);
}

TChunkArena::~TChunkArena() {
    if (mapping_ != nullptr) munmap(mapping_, mappingSize_);
}

unsigned char* TChunkArena::Array(std::size_t i) const {
    return kHeapArrays ? heapArrays_[i].get() : first_ + i * stride_;
}
