#pragma once

#include <cstdint>
#include <string>

#include "DataGenerator.h"

// Where a benchmark's data file lives.
//   Memory    a memory file (memfd), opened by the reader as /proc/self/fd/N:
//             the reader's own cost, without the page cache's bookkeeping
//   DiskWarm  a regular file in the temporary folder, already in the page cache
//   DiskCold  the same file, dropped from the page cache before every pass, so
//             each pass reads the disk
enum class TStorage { Memory, DiskWarm, DiskCold };

// A generated data file that lasts as long as the process. Files are made on
// first use and shared by the benchmarks that ask for the same kind and storage
// (DiskWarm and DiskCold share one file).
//
// SHULAN_BENCH_COUNT sets the numbers in each file (default 1000000);
// SHULAN_BENCH_DIR the folder of the disk files (default: the temporary folder).
class TBenchmarkFile {
  public:
    static const TBenchmarkFile& Get(TDataKind kind, TStorage storage);

    TBenchmarkFile(const TBenchmarkFile&) = delete;
    TBenchmarkFile& operator=(const TBenchmarkFile&) = delete;
    ~TBenchmarkFile();

    const std::string& Path() const { return path_; }
    std::uint64_t Count() const { return count_; }
    std::uint64_t Bytes() const { return bytes_; }

    // Asks the system to forget the file's cached pages; the next read goes to
    // the disk. Does nothing for a memory file.
    void DropFromCache() const;

  private:
    TBenchmarkFile(TDataKind kind, bool inMemory);

    int file_ = -1;
    bool inMemory_ = false;
    std::string path_;
    std::uint64_t count_ = 0;
    std::uint64_t bytes_ = 0;
};
