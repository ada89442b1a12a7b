#pragma once

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A real pipe whose reader meets the bytes in the pieces the test chooses: a
// writer thread writes one piece, then waits until the reader has taken all of
// it before it writes the next. So every read returns at most one piece, and
// less when it asks for less: reads come back short at whatever sizes the
// pieces have, as they do from a slow writer or a network.
//
// The piece sizes are taken in turn, and again from the first when they run
// out; a size of 0 counts as 1. Pieces of at most PIPE_BUF (4096) bytes are
// written whole at once, so a read never sees part of one.
class PacedPipe {
  public:
    PacedPipe(std::string bytes, std::vector<std::size_t> pieces) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
        readEnd_ = ends[0];
        writeEnd_ = ends[1];
        if (pieces.empty()) pieces.push_back(bytes.size());
        writer_ = std::thread(
            [this, bytes = std::move(bytes), pieces = std::move(pieces)] { Feed(bytes, pieces); });
    }
    ~PacedPipe() {
        // A reader that stopped early leaves the writer waiting for a drain
        // or, once our read end is closed, failing its next write.
        stop_.store(true);
        CloseReadEnd();
        writer_.join();
    }
    PacedPipe(const PacedPipe&) = delete;
    PacedPipe& operator=(const PacedPipe&) = delete;

    // The read end, for the reader under test (a duplicate of it, or a child
    // process's standard input).
    int ReadEnd() const { return readEnd_; }
    void CloseReadEnd() {
        if (readEnd_ >= 0) ::close(readEnd_);
        readEnd_ = -1;
    }

  private:
    void Feed(const std::string& bytes, const std::vector<std::size_t>& pieces) {
        // A reader that stops early must not end the process with SIGPIPE.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

        std::size_t at = 0;
        for (std::size_t i = 0; at < bytes.size() && !stop_.load(); ++i) {
            const std::size_t piece =
                std::min(std::max<std::size_t>(pieces[i % pieces.size()], 1), bytes.size() - at);
            if (!WriteAll(bytes.data() + at, piece)) break;
            at += piece;
            WaitUntilDrained();
        }
        ::close(writeEnd_);
    }

    bool WriteAll(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t written = ::write(writeEnd_, data, size);
            if (written <= 0) return false;
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

    // Yields at first, then sleeps a little, so that a busy reader on a
    // machine of few cores is not kept from reading.
    void WaitUntilDrained() {
        int waiting = 0;
        for (int turn = 0;
             !stop_.load() && ::ioctl(writeEnd_, FIONREAD, &waiting) == 0 && waiting > 0; ++turn) {
            if (turn < 100)
                std::this_thread::yield();
            else
                std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    }

    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};
