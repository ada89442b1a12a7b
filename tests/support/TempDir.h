#pragma once

#ifndef _WIN32
#include <stdlib.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#ifdef _WIN32
#include <random>
#endif

// A fresh directory under the system's temporary folder, removed with all it
// holds when the object goes. Tests write their data files into it.
class TempDir {
  public:
    TempDir() {
#ifdef _WIN32
        // A name that no other folder has: create_directory fails on one that
        // exists.
        std::random_device random;
        for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
            const auto candidate = std::filesystem::temp_directory_path() /
                                   ("shulan-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) path_ = candidate;
        }
        if (path_.empty()) throw std::runtime_error("cannot make a temporary folder");
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "shulan-test-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
#endif
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const {
        return path_;
    }

    // Writes `bytes` exactly as given (no line-end translation) into the file
    // `name` (UTF-8) and returns the file's path (UTF-8, with forward slashes,
    // which Windows takes too: a path then reads the same in every format).
    std::string Write(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path file = path_ / std::u8string(name.begin(), name.end());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const std::u8string utf8 = file.generic_u8string();
        if (!out) throw std::runtime_error("cannot write " + std::string(utf8.begin(), utf8.end()));
        return std::string(utf8.begin(), utf8.end());
    }

  private:
    std::filesystem::path path_;
};

#ifndef _WIN32
// The number of file descriptors this process holds open right now.
inline int OpenDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}
#endif
