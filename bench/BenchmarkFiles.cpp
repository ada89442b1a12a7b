/*
 * Makes the generated data files that benchmarks read, and keeps one for each kind and place. Get
 * builds a file on first request; the constructor opens a descriptor and fills it through
 * GenerateData and WriteAll. The descriptor stays open for the object's life, because a memory
 * file's path names it and DropFromCache works through it.
 */
#include "BenchmarkFiles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

constexpr std::uint64_t kDefaultCount = 1'000'000;
constexpr std::uint64_t kSeed = 20261215;

std::uint64_t CountFromEnvironment() {
    const char* text = std::getenv("SHULAN_BENCH_COUNT");
    if (text == nullptr) return kDefaultCount;
    const std::string_view view(text);
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), count);
    // from_chars stops at the first character that is not a digit, so the end check refuses a
    // tail: "1000" passes, while "1e6" stops after the 1 and throws.
    if (error != std::errc{} || end != view.data() + view.size() || count == 0)
        throw std::invalid_argument("SHULAN_BENCH_COUNT must be a positive number");
    return count;
}

std::filesystem::path DiskFolder() {
    if (const char* folder = std::getenv("SHULAN_BENCH_DIR")) return folder;
    return std::filesystem::temp_directory_path();
}

void WriteAll(int file, std::string_view bytes) {
    // write may take only part of the bytes, so the loop goes on with the rest.
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written <= 0) throw std::runtime_error("cannot write a benchmark data file");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

const TBenchmarkFile& TBenchmarkFile::Get(TDataKind kind, TStorage storage) {
    static std::map<std::pair<TDataKind, bool>, std::unique_ptr<TBenchmarkFile>> files;
    const bool inMemory = storage == TStorage::Memory;
    // A new key starts with a null pointer; if the constructor throws, it stays null and the next
    // call tries again.
    auto& file = files[{kind, inMemory}];
    if (!file) file.reset(new TBenchmarkFile(kind, inMemory));
    return *file;
}

TBenchmarkFile::TBenchmarkFile(TDataKind kind, bool inMemory) : inMemory_(inMemory) {
    if (inMemory) {
        file_ = ::memfd_create("shulan-bench", MFD_CLOEXEC);
        path_ = "/proc/self/fd/" + std::to_string(file_);
    } else {
        path_ = (DiskFolder() / "shulan-bench-XXXXXX").string();
        // mkstemp replaces the X's in place, so path_ then holds the name that the destructor
        // unlinks.
        file_ = ::mkstemp(path_.data());
    }
    if (file_ < 0) throw std::runtime_error("cannot create a benchmark data file");

    count_ = CountFromEnvironment();
    GenerateData({.Kind = kind, .Count = count_, .Seed = kSeed}, [this](std::string_view chunk) {
        WriteAll(file_, chunk);
        bytes_ += chunk.size();
    });
    // Written pages must be clean before the system agrees to drop them.
    if (!inMemory) ::fsync(file_);
}

TBenchmarkFile::~TBenchmarkFile() {
    if (!inMemory_) ::unlink(path_.c_str());
    ::close(file_);
}

void TBenchmarkFile::DropFromCache() const {
    if (!inMemory_) ::posix_fadvise(file_, 0, 0, POSIX_FADV_DONTNEED);
}
