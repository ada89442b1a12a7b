// generate_data: writes a benchmark data file.
//
//   generate_data [--seed N] [--one-per-line] typical|long COUNT FILE
//
// The same arguments always give the same bytes. FILE "-" is standard output.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "DataGenerator.h"

namespace {

constexpr const char* kUsage =
    "usage: generate_data [--seed N] [--one-per-line] typical|long COUNT FILE\n"
    "  typical  1-4 integer and 0-4 fraction digits, 4-12 numbers a line\n"
    "  long     17 significant digits, one a line, a third with an exponent\n";

// Accepts a whole unsigned decimal number, zero included: "12" passes, "-1" and "" fail. "12x"
// fails too, but leaves 12 in value, so callers must look at the result first.
bool ParseCount(std::string_view text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// The result is main's exit status: 2 for a wrong command line, against 1 when the output cannot
// be opened or written.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "generate_data: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    TDataRequest request;
    std::string_view positional[3];
    int positionals = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            if (!ParseCount(argv[++i], request.Seed)) return UsageError("bad seed");
        } else if (arg == "--one-per-line") {
            request.OnePerLine = true;
        } else if (positionals < 3) {
            // Options may stand before, between or after these three, since only their order among
            // themselves counts.
            positional[positionals++] = arg;
        } else {
            return UsageError("too many arguments");
        }
    }
    if (positionals != 3) return UsageError("kind, count and file are needed");
    if (!ParseDataKind(positional[0], request.Kind)) return UsageError("unknown kind");
    if (!ParseCount(positional[1], request.Count)) return UsageError("bad count");

    const std::string path(positional[2]);
    // Opened only after every argument has passed, because "wb" empties an existing file.
    std::FILE* out = path == "-" ? stdout : std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "generate_data: %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    bool written = true;
    GenerateData(request, [&](std::string_view chunk) {
        // After the first short write && skips fwrite for the later chunks, so the failure sticks;
        // the generator still runs to its end.
        written = written && std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
    });
    // The call stands left of && so that it runs even after a failed write. Buffered bytes may
    // fail only here or in fclose, so both results count.
    written = std::fflush(out) == 0 && written;
    if (out != stdout) written = std::fclose(out) == 0 && written;
    if (!written) {
        std::fprintf(stderr, "generate_data: %s: cannot write\n", path.c_str());
        return 1;
    }
    return 0;
}
