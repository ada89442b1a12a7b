#pragma once

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

// A FIFO fed by a writer thread with `head`, then `pattern` repeated `repeats`
// times, then `tail`: a stream of any length that never touches the disk.
//
// The write end is opened before any reader comes, so a reader cannot open
// the FIFO between two writers and meet an early end. A read end of our own,
// which never reads, keeps the pipe alive until the real reader opens it.
class FeedingFifo {
  public:
    FeedingFifo(const std::filesystem::path& dir, std::string head, std::string pattern = {},
                std::uint64_t repeats = 0, std::string tail = {})
        : path_((dir / "fifo").string()) {
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path_);
        keepAlive_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int writeEnd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (keepAlive_ < 0 || writeEnd < 0) throw std::runtime_error("open " + path_);
        // A larger pipe buffer means fewer switches between writer and reader.
        ::fcntl(writeEnd, F_SETPIPE_SZ, kPipeBuffer);
        writer_ =
            std::thread([=, head = std::move(head), pattern = std::move(pattern),
                         tail = std::move(tail)] { Feed(writeEnd, head, pattern, repeats, tail); });
    }
    ~FeedingFifo() {
        ::close(keepAlive_);  // a writer facing a reader that stopped early then ends
        writer_.join();
        ::unlink(path_.c_str());
    }
    FeedingFifo(const FeedingFifo&) = delete;
    FeedingFifo& operator=(const FeedingFifo&) = delete;

    const std::string& Path() const { return path_; }

  private:
    static constexpr int kPipeBuffer = 1 << 20;

    static void Feed(int writeEnd, const std::string& head, const std::string& pattern,
                     std::uint64_t repeats, const std::string& tail) {
        // A reader that stops early must not end the process with SIGPIPE:
        // blocked in this thread, the signal becomes a failed write instead.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

        auto writeAll = [writeEnd](const char* bytes, std::size_t size) {
            while (size > 0) {
                const ssize_t written = ::write(writeEnd, bytes, size);
                if (written <= 0) return false;
                bytes += written;
                size -= static_cast<std::size_t>(written);
            }
            return true;
        };
        bool open = writeAll(head.data(), head.size());
        if (open && !pattern.empty() && repeats > 0) {
            // Whole patterns in a buffer of about 1 MB, written again and again.
            const std::uint64_t perChunk = std::max<std::uint64_t>(1, kPipeBuffer / pattern.size());
            std::string chunk;
            for (std::uint64_t i = 0; i < std::min(perChunk, repeats); ++i) chunk += pattern;
            std::uint64_t left = repeats;
            while (open && left >= perChunk) {
                open = writeAll(chunk.data(), chunk.size());
                left -= perChunk;
            }
            if (open) open = writeAll(chunk.data(), left * pattern.size());
        }
        if (open) writeAll(tail.data(), tail.size());
        ::close(writeEnd);
    }

    std::string path_;
    int keepAlive_ = -1;
    std::thread writer_;
};
