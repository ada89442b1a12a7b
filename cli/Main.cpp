// shulan-stats: the statistics engine for scripts and terminals.
//
//   shulan-stats [--hex] [--] FILE     statistics of FILE ("-" reads standard input)
//   shulan-stats --version             "shulan-stats <version>", then "kernel: <name>"
//
// Exit status: 0 with the five result lines on standard output; 1 when a datum
// cannot be read (its position goes to standard error, nothing to standard
// output); 2 for a file that cannot be opened or read, wrong usage, an output
// failure or a SHULAN_KERNEL that names no kernel this processor has.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "DataFile.h"
#include "DecimalSeparator.h"
#include "ResultLines.h"
#include "ResultTexts.h"
#include "RunStatistics.h"
#include "kernels/Kernel.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitBadDatum = 1;
constexpr int kExitTrouble = 2;

constexpr const char* kUsage =
    "usage: shulan-stats [--hex] [--] FILE\n"
    "Prints the total, mean, maximum, minimum and count of the numbers in FILE\n"
    "(\"-\" for standard input), one \"label<TAB>text\" line each.\n"
    "  --hex      show every bit: doubles and the 80-bit mean as hexadecimal literals\n"
    "  --help     show this text\n"
    "  --version  show the program's version and the kernel in use\n"
    "SHULAN_KERNEL=NAME forces the processor-specific code (by default the widest\n"
    "the processor has); a NAME it cannot use gets the list of those it can.\n"
    "Exit status: 0 with the five lines, 1 when a datum cannot be read (its position\n"
    "goes to standard error), 2 for a missing file, a folder, a file that cannot be\n"
    "read, wrong usage, an output failure or a SHULAN_KERNEL this processor cannot\n"
    "use.\n";

// The project's version, handed over by the build.
constexpr const char* kVersionLine = "shulan-stats " SHULAN_VERSION "\n";

void Write(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int Complain(const std::string& message) {
    Write(stderr, "shulan-stats: " + message + "\n");
    return kExitTrouble;
}

int UsageError(const std::string& message) {
    Write(stderr, "shulan-stats: " + message + "\n");
    Write(stderr, kUsage);
    return kExitTrouble;
}

// SHULAN_KERNEL, where set, must name a kernel this processor has: no run
// goes ahead on another kernel than the one asked for.
bool KernelChoiceUsable() {
    const kernels::TKernelChoice& choice = kernels::KernelChoice();
    if (choice.Kernel == nullptr) Write(stderr, "shulan-stats: " + choice.Problem + "\n");
    return choice.Kernel != nullptr;
}

struct Options {
    bool hex = false;
    std::string file;
};

}  // namespace

int main(int argc, char** argv) {
    if (!KernelChoiceUsable()) return kExitTrouble;
    Options options;
    bool haveFile = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            Write(stdout, kUsage);
            return kExitDone;
        } else if (!optionsEnded && arg == "--version") {
            Write(stdout, kVersionLine);
            Write(stdout, std::string("kernel: ") + kernels::ActiveKernel().Name + "\n");
            return kExitDone;
        } else if (!optionsEnded && arg == "--hex") {
            options.hex = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option '" + std::string(arg) + "'");
        } else if (haveFile) {
            return UsageError("one file at a time");
        } else {
            options.file = arg;
            haveFile = true;
        }
    }
    if (!haveFile) return UsageError("no file named");

    const bool standardInput = options.file == "-";
    const std::string shown = standardInput ? "standard input" : options.file;
    // Standard input is read where it stands, as the shell left it.
    TDataFile file =
        standardInput ? TDataFile::FromDescriptor(STDIN_FILENO) : TDataFile(options.file, false);
    if (!file.IsOpen()) return Complain(shown + ": " + std::strerror(file.Error()));

    const TRunOutcome outcome = RunStatistics(std::move(file));
    if (outcome.Kind == roBadDatum) {
        Write(stderr, shown + ": " + BadDatumMessage(outcome.BadPosition) + "\n");
        return kExitBadDatum;
    }
    if (outcome.Kind == roReadFailed)
        return Complain(shown + ": " + std::strerror(outcome.ReadError));
    Write(stdout, options.hex ? HexResultLines(outcome.Statistics)
                              : ResultLines(outcome.Statistics, ReadDecimalSeparator()));
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return Complain(std::string("cannot write the results: ") + std::strerror(errno));
    return kExitDone;
}
