// shulan-stats: the statistics engine for scripts and terminals.
//
//   shulan-stats [OPTION]... [FILE]...     (see CommandLine.h, FileReports.h)
//
// Each file is opened, read and reported on its own, in the order given; one
// that fails is reported on standard error and the others are still read.
// Exit status: the worst met, 2 over 1 over 0: 0 when every file gave its
// figures; 1 when a datum cannot be read; 2 for a file that cannot be opened
// or read, wrong usage, output that cannot be written, or a SHULAN_KERNEL
// that names no kernel this processor has.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "DecimalSeparator.h"
#include "FileReports.h"
#include "ProgramStreams.h"
#include "kernels/Kernel.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitTrouble = 2;

// The project's version, handed over by the build.
constexpr const char* kVersionLine = "shulan-stats " SHULAN_VERSION "\n";

void Write(std::FILE* stream, std::string_view text) {
    WriteText(stream, text);
}

int Complain(const std::string& message) {
    Write(stderr, "shulan-stats: " + message + "\n");
    return kExitTrouble;
}

// What was written reached standard output (not a full disk, a closed pipe).
bool Delivered() {
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

int CannotWrite() {
    // The C library's own error number, not the system's.
    return Complain(std::string("cannot write the results: ") + std::strerror(errno));
}

// SHULAN_KERNEL, where set, must name a kernel this processor has: no run
// goes ahead on another kernel than the one asked for.
bool KernelChoiceUsable() {
    const kernels::TKernelChoice& choice = kernels::KernelChoice();
    if (choice.Kernel == nullptr) Write(stderr, "shulan-stats: " + choice.Problem + "\n");
    return choice.Kernel != nullptr;
}

// Writes `text` alone: --help and --version.
int Show(const std::string& text) {
    Write(stdout, text);
    return Delivered() ? kExitDone : CannotWrite();
}

// --check: each file's unreadable data on standard output as they are met,
// a file that cannot be opened or read on standard error.
int CheckFiles(const std::vector<std::string>& files) {
    int status = kExitDone;
    for (const std::string& name : files) {
        const TFileCheck check = CheckFile(name, [](std::string_view lines) {
            Write(stdout, lines);
            return !std::ferror(stdout);
        });
        if (check.WriteFailed || !Delivered()) return CannotWrite();
        Write(stderr, TroubleLine(name, check));
        status = std::max(status, ExitStatusOf(check));
    }
    return status;
}

int Run(int argc, char** argv) {
    PrepareStreams();
    if (!KernelChoiceUsable()) return kExitTrouble;
    std::vector<std::string> arguments = ProgramArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const TCommandLine line = ReadCommandLine(static_cast<int>(arguments.size()), pointers.data());
    switch (line.Action) {
        case TCommandLine::TAction::Wrong:
            Complain(line.Problem);
            Write(stderr,
                  "usage: shulan-stats [OPTION]... [FILE]...\n"
                  "Try 'shulan-stats --help' for more information.\n");
            return kExitTrouble;
        case TCommandLine::TAction::Help:
            return Show(kHelpText);
        case TCommandLine::TAction::Version:
            return Show(std::string(kVersionLine) + "kernel: " + kernels::ActiveKernel().Name +
                        "\n");
        case TCommandLine::TAction::Run:
            break;
    }
    if (line.Check) return CheckFiles(line.Files);

    // Only the plain format's decimal texts follow the locale.
    const char separator =
        line.Format == TFormat::Plain && !line.Hex ? ReadDecimalSeparator() : '.';
    TResultWriter writer(line.Format, line.Hex, line.Files.size() > 1, separator);
    Write(stdout, writer.Start());
    int status = kExitDone;
    for (const std::string& name : line.Files) {
        const TFileReport report = ReportOnFile(name);
        Write(stdout, writer.Report(report));
        // Each file's results are out before the next file is read, and
        // before its trouble is told.
        if (!Delivered()) return CannotWrite();
        Write(stderr, TroubleLine(report));
        status = std::max(status, ExitStatusOf(report));
    }
    return status;
}

}  // namespace

// Memory refused outside a file's run (which reports it as that file's
// trouble) ends the program with its reason, never with an abort; the line is
// written without asking for memory.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("shulan-stats: ", stderr);
        std::fputs(std::strerror(ENOMEM), stderr);
        std::fputs("\n", stderr);
        return kExitTrouble;
    }
}
