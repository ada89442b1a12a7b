// The pipeline's chunk arrays in one mapping, or on the heap under a sanitizer.
#include "ChunkArena.h"

#include <cstdint>
#include <new>

#include "system/SystemCalls.h"

namespace {

constexpr std::size_t kHugePage = system_calls::kHugePageBytes;
constexpr std::size_t kPage = system_calls::kPageBytes;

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
    mapping_ = system_calls::MapPages(mappingSize_);
    if (mapping_ == nullptr) throw std::bad_alloc();
    const auto start = RoundUp(reinterpret_cast<std::uintptr_t>(mapping_), kHugePage);
    first_ = reinterpret_cast<unsigned char*>(start);
    // A huge page is resident as a whole once any byte of it is touched,
    // and a chunk fills about a third of its array: one huge page at most,
    // and only one the arrays fill whole, so that memory grows by less than
    // 2 MiB however many threads there are. Only advice: without huge pages
    // the arrays work the same.
    if (used >= kHugePage) system_calls::AdviseHugePage(first_);
}

TChunkArena::~TChunkArena() {
    if (mapping_ != nullptr) system_calls::UnmapPages(mapping_, mappingSize_);
}

unsigned char* TChunkArena::Array(std::size_t i) const {
    return kHeapArrays ? heapArrays_[i].get() : first_ + i * stride_;
}
