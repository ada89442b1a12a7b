#include "BackgroundRun.h"

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "DataFile.h"
#include "ProgressRules.h"
#include "RunProgress.h"
#include "RunStatistics.h"

namespace {

// The windows of this thread that are enabled now, other than `except`.
std::vector<HWND> EnabledWindows() {
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            if (::IsWindowEnabled(window))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace

TRunOutcome RunStatisticsInBackground(HWND window, const std::string& path, TRunControl& control) {
    // Opened once, here: the run reads the file whose size the progress window
    // shows. Opening never waits, not even for a pipe's writer.
    TDataFile file(path, true);
    const std::optional<std::uint64_t> size = KnownSize(file);

    // The program's windows take no input while the run lasts, as under a
    // modal dialog.
    const std::vector<HWND> disabled = EnabledWindows();
    for (HWND each : disabled) ::EnableWindow(each, FALSE);

    std::atomic<bool> finished{false};
    TRunOutcome outcome;
    std::exception_ptr failure;
    const DWORD uiThread = ::GetCurrentThreadId();
    std::thread reader([&] {
        try {
            outcome = RunStatistics(std::move(file), &control);
        } catch (...) {
            failure = std::current_exception();
        }
        finished.store(true);
        // Wakes the loop below.
        ::PostThreadMessageW(uiThread, WM_NULL, 0, 0);
    });

    std::unique_ptr<TRunProgress> progress;
    const UINT_PTR showTimer = ::SetTimer(nullptr, 0, kProgressDelayMs, nullptr);
    UINT_PTR refreshTimer = 0;
    bool quit = false;
    int quitCode = 0;
    MSG message{};
    while (!finished.load()) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            quit = got == 0;
            quitCode = static_cast<int>(message.wParam);
            control.Stop();
            break;
        }
        // The run's own timers; any other goes to its handler.
        const bool timer = message.hwnd == nullptr && message.message == WM_TIMER;
        if (timer && message.wParam == showTimer) {
            ::KillTimer(nullptr, showTimer);
            if (control.Stopped()) continue;
            progress = std::make_unique<TRunProgress>(size, window, [&control] { control.Stop(); });
            progress->ShowBytesRead(control.BytesRead());
            refreshTimer = ::SetTimer(nullptr, 0, kProgressRefreshMs, nullptr);
            continue;
        }
        if (timer && refreshTimer != 0 && message.wParam == refreshTimer) {
            progress->ShowBytesRead(control.BytesRead());
            continue;
        }
        if (progress && ::IsDialogMessageW(progress->Handle(), &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    reader.join();
    ::KillTimer(nullptr, showTimer);
    if (refreshTimer != 0) ::KillTimer(nullptr, refreshTimer);

    // Enabled again before the progress window goes, so that Windows gives
    // the activation back to the program's window rather than to another
    // program's.
    for (HWND each : disabled) {
        if (::IsWindow(each)) ::EnableWindow(each, TRUE);
    }
    progress.reset();
    if (quit) ::PostQuitMessage(quitCode);

    if (failure) std::rethrow_exception(failure);
    // A stop that came too late to cut the run short still counts as a stop.
    if (control.Stopped()) {
        TRunOutcome cancelled;
        cancelled.Kind = roCancelled;
        return cancelled;
    }
    return outcome;
}
