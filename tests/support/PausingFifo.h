#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A FIFO whose writer sends `head` and then pauses, holding its end open, until
// the test sends more or finishes it: a reader of it waits for as long as the
// test likes, as a reader of a slow stream does.
//
// A read end of our own, which never reads, lets the write end open before the
// real reader comes; it stays open for the FIFO's life, so OpenEnds() shows
// whether the real reader has let go.
class PausingFifo {
  public:
    PausingFifo(const std::filesystem::path& dir, const std::string& head)
        : path_((dir / "paused-fifo").string()) {
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path_);
        keepAlive_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writeEnd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (keepAlive_ < 0 || writeEnd_ < 0) throw std::runtime_error("open " + path_);
        Send(head);
    }
    ~PausingFifo() {
        Finish();
        ::close(keepAlive_);
        ::unlink(path_.c_str());
    }
    PausingFifo(const PausingFifo&) = delete;
    PausingFifo& operator=(const PausingFifo&) = delete;

    const std::string& Path() const { return path_; }

    // Sends more bytes; they must fit in the pipe's buffer (64 KiB by default).
    void Send(const std::string& bytes) {
        if (writeEnd_ < 0) return;
        if (::write(writeEnd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("write " + path_);
    }

    // Closes the write end: the reader meets the end of the data.
    void Finish() {
        if (writeEnd_ >= 0) ::close(writeEnd_);
        writeEnd_ = -1;
    }

    // How many descriptors of this process are open on the FIFO, our own two
    // ends (one, once finished) included.
    int OpenEnds() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            if (std::filesystem::read_symlink(entry.path(), error) == path_) ++count;
        }
        return count;
    }

  private:
    std::string path_;
    int keepAlive_ = -1;
    int writeEnd_ = -1;
};
