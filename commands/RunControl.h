#pragma once

#include <atomic>
#include <cstdint>

#include "RunObserver.h"

// The window's hold on a run that reads on a thread of its own: the reading
// thread tells it the bytes read, the user-interface thread reads them for the
// progress window and asks for a stop. Both sides only touch the two atomics;
// the run itself checks for a stop at each block and while a stream waits, so a
// stop ends it within 0.1 s.
class TRunControl final : public TRunObserver {
  public:
    // Reading thread: notes the count, and goes on unless a stop was asked for.
    bool Continue(std::uint64_t bytesRead) override {
        bytesRead_.store(bytesRead, std::memory_order_relaxed);
        return !stopped_.load(std::memory_order_relaxed);
    }

    // User-interface thread.
    void Stop() { stopped_.store(true, std::memory_order_relaxed); }
    bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }
    std::uint64_t BytesRead() const { return bytesRead_.load(std::memory_order_relaxed); }

  private:
    std::atomic<std::uint64_t> bytesRead_{0};
    std::atomic<bool> stopped_{false};
};
