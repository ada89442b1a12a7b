// The memory of the pipeline's chunks: one mapping for all their bytes.
#pragma once

#include <cstddef>
#include <memory>

// The byte arrays of the pipeline's chunks, in one anonymous mapping aligned
// to 2 MiB, its first 2 MiB advised for a huge page where the system gives
// them (on a virtual machine the first touch of each 4 KiB page can cost
// microseconds, where one huge page is one fault). Pages no array reaches
// are never touched. Under AddressSanitizer each array is a heap array of
// its own instead, so that the sanitizer sees each one's bounds.
class TChunkArena {
  public:
    // `arrays` arrays of `bytesEach` bytes; throws std::bad_alloc if the
    // memory cannot be had.
    TChunkArena(std::size_t arrays, std::size_t bytesEach);
    ~TChunkArena();
    TChunkArena(const TChunkArena&) = delete;
    TChunkArena& operator=(const TChunkArena&) = delete;

    unsigned char* Array(std::size_t i) const;

  private:
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    unsigned char* first_ = nullptr;
    std::size_t stride_ = 0;
    std::unique_ptr<std::unique_ptr<unsigned char[]>[]> heapArrays_;
};
