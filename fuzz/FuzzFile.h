#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// One real file that each fuzz input is written into, so that the reader meets
// the bytes the way it meets a user's file: through open and read. The same
// path serves the whole process and is removed when it ends.
class TFuzzFile {
  public:
    TFuzzFile() {
        char pattern[] = "/tmp/shulan-fuzz-XXXXXX";
        const int file = ::mkstemp(pattern);
        if (file < 0) {
            std::perror("mkstemp");
            std::abort();
        }
        ::close(file);
        path_ = pattern;
    }
    ~TFuzzFile() { ::unlink(path_.c_str()); }
    TFuzzFile(const TFuzzFile&) = delete;
    TFuzzFile& operator=(const TFuzzFile&) = delete;

    const std::string& Path() const { return path_; }

    // Replaces the file's content with `bytes`.
    void Write(std::string_view bytes) const {
        const int file = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (file < 0) {
            std::perror("open");
            std::abort();
        }
        while (!bytes.empty()) {
            const ssize_t written = ::write(file, bytes.data(), bytes.size());
            if (written <= 0) {
                std::perror("write");
                std::abort();
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        ::close(file);
    }

  private:
    std::string path_;
};
