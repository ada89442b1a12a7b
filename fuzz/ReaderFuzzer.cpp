// Feeds arbitrary bytes to the data file reader through a real file and checks
// properties of what it returns, not only that it returns:
//   1. shape: rrValue any number of times, then rrEnd or rrBad, repeated on
//      every later call; no value is a NaN;
//   2. agreement with a plain second reading of the format (ReferenceScan):
//      the same data, the same final kind, the same values bit for bit, except
//      that where the written magnitude lies within 2^-60 of it of the midpoint
//      between two neighbouring doubles either neighbour is allowed;
//   3. RunStatistics over the same file: the same count or bad position, and
//      total, maximum, minimum and mean recomputed from the values by the same
//      rules, compared bit for bit; the file is closed afterwards;
//   4. white space inserted between two data that were read changes nothing;
//   5. line ends turned into LF, CR LF or CR throughout change nothing;
//   6. reading in batches (NextValues), with the scan of each kernel the
//      processor has, gives what reading one datum at a time gives.

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BigNatural.h"
#include "DataReader.h"
#include "FuzzFile.h"
#include "FuzzKernels.h"
#include "InputChoice.h"
#include "ReferenceScan.h"
#include "RunStatistics.h"

namespace {

struct TSequence {
    std::vector<double> Values;
    TReadKind Last = rrEnd;
};

std::string_view g_input;  // the input being checked, for the failure report

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "reader_fuzzer: %s (input of %zu bytes)\n", what, g_input.size());
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(TExtended a, TExtended b) {
    return std::memcmp(&a, &b, 10) == 0;  // the bytes after the 10th are padding
}

// The file as the reader meets standard input: through a descriptor, in
// blocks of TDataFile::kStreamReadSize, so that inputs a few blocks long meet
// block ends (a regular file named by its path is read in larger blocks,
// which RunStatistics below reads).
TDataFile InStreamBlocks(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    TDataFile file = TDataFile::FromDescriptor(descriptor);
    if (descriptor >= 0) ::close(descriptor);
    return file;
}

// Every call of Next until the first that is not a value, then a few more to
// see that it repeats. A datum takes at least one byte, so more values than
// bytes would mean the reader is looping.
TSequence ReadAll(const std::string& path, std::size_t byteCount) {
    TDataReader reader = TDataReader::OfFile(InStreamBlocks(path));
    TSequence sequence;
    for (;;) {
        const TReadResult result = reader.Next();
        if (result.Kind != rrValue) {
            sequence.Last = result.Kind;
            break;
        }
        Check(!std::isnan(result.Value), "a value is not a number");
        sequence.Values.push_back(result.Value);
        Check(sequence.Values.size() <= byteCount, "more data than bytes");
    }
    for (int again = 0; again < 3; ++again) {
        Check(reader.Next().Kind == sequence.Last, "the final result does not repeat");
    }
    reader.Close();
    return sequence;
}

// The same through NextValues, `batch` values a call, with `kernel`'s scan.
TSequence ReadInBatches(const std::string& path, std::size_t byteCount, std::size_t batch,
                        const kernels::TKernel& kernel) {
    std::optional<kernels::TKernelInUse> use(std::in_place, kernel);
    TDataReader reader = TDataReader::OfFile(InStreamBlocks(path));
    use.reset();
    TSequence sequence;
    std::vector<double> values(batch);
    for (;;) {
        const TDataReader::TValues read = reader.NextValues(values.data(), batch);
        Check(read.Count <= batch, "more values than asked for");
        sequence.Values.insert(sequence.Values.end(), values.begin(), values.begin() + read.Count);
        Check(sequence.Values.size() <= byteCount, "more data than bytes");
        if (read.Stop != rrValue) {
            Check(read.Count < batch, "a stop with a full batch");
            sequence.Last = read.Stop;
            break;
        }
    }
    Check(reader.Next().Kind == sequence.Last, "the final result does not repeat after a batch");
    return sequence;
}

bool SameSequence(const TSequence& a, const TSequence& b) {
    if (a.Last != b.Last || a.Values.size() != b.Values.size()) return false;
    for (std::size_t i = 0; i < a.Values.size(); ++i) {
        if (!SameBits(a.Values[i], b.Values[i])) return false;
    }
    return true;
}

// A magnitude exactly as the lowest integer multiple of a power of two.
TExactNumber ExactMagnitude(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(value));
    const auto exponentField = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponentField == 0) return {fraction, -1074, 0};
    return {fraction | (std::uint64_t{1} << 52), exponentField - 1075, 0};
}

// Whether the engine may give `got` where the correctly rounded conversion of
// Digits x 10^Exponent gives `want`: only as its neighbour, and only when the
// written magnitude lies within 2^-60 of itself of the midpoint between them.
bool AllowedNearMidpoint(const TReferenceDatum& datum, double want, double got) {
    if (datum.Digits == 0 || std::signbit(want) != std::signbit(got)) return false;
    const double lower = std::fmin(std::fabs(want), std::fabs(got));
    const double upper = std::fmax(std::fabs(want), std::fabs(got));
    if (std::isinf(lower) || std::nextafter(lower, INFINITY) != upper) return false;
    // The midpoint is lower + half its spacing, the spacing below the largest
    // double's successor (2^1024) included.
    const TExactNumber low = ExactMagnitude(lower);
    const TExactNumber midpoint{2 * low.Integer + 1, low.BinaryExponent - 1, 0};
    const int exponent = static_cast<int>(datum.Exponent);
    const TExactNumber written{datum.Digits, 0, exponent};
    const TExactNumber leeway{datum.Digits, -60, exponent};
    return DistanceAtMost(written, midpoint, leeway);
}

void CheckAgainstReference(std::string_view bytes, const TSequence& sequence,
                           const TReferenceScan& reference) {
    Check(sequence.Values.size() == reference.Data.size(), "count differs from the reference");
    Check(sequence.Last == reference.Last, "final result differs from the reference");
    for (std::size_t i = 0; i < reference.Data.size(); ++i) {
        const double want = reference.Data[i].Value;
        const double got = sequence.Values[i];
        if (!SameBits(want, got) && !AllowedNearMidpoint(reference.Data[i], want, got)) {
            const TReferenceDatum& d = reference.Data[i];
            std::fprintf(stderr, "datum %zu \"%.*s\": engine %a, reference %a\n", i + 1,
                         static_cast<int>(std::min<std::size_t>(d.End - d.Begin, 200)),
                         bytes.data() + d.Begin, got, want);
            Fail("value differs from the reference");
        }
    }
}

void CheckRunStatistics(const std::string& path, const TSequence& sequence,
                        const TReferenceScan& reference) {
    const TRunOutcome outcome = RunStatistics(path);
    const auto count = static_cast<std::int64_t>(sequence.Values.size());
    if (sequence.Last == rrBad) {
        Check(outcome.Kind == roBadDatum, "run did not stop at the bad datum");
        Check(outcome.BadPosition == count + 1, "bad position");
        Check(outcome.BadPlace.Offset == reference.BadBegin, "bad datum's offset");
        return;
    }
    Check(outcome.Kind == roDone, "run reported a bad datum that the reader did not");
    const TStatistics& s = outcome.Statistics;
    Check(s.Count == count, "count");
    double total = 0.0;
    for (double x : sequence.Values) {
        total = static_cast<double>(static_cast<TExtended>(total) + static_cast<TExtended>(x));
    }
    Check(SameBits(s.Total, total), "total");
    if (count == 0) return;
    // The later of two equal data wins in both, so +0 and -0 in file order.
    double maximum = sequence.Values[0];
    double minimum = sequence.Values[0];
    for (double x : sequence.Values) {
        if (x >= maximum) maximum = x;
        if (x <= minimum) minimum = x;
    }
    Check(SameBits(s.Maximum, maximum), "maximum");
    Check(SameBits(s.Minimum, minimum), "minimum");
    const TExtended mean = static_cast<TExtended>(total) / static_cast<TExtended>(count);
    Check(SameBits(s.Mean, mean), "mean");
}

// 1 to 3 white-space bytes inserted somewhere between datum i and datum i+1.
std::string WithWhiteSpaceInserted(std::string_view bytes, const TReferenceScan& reference,
                                   std::uint64_t choice) {
    static constexpr char kWhiteSpace[] = " \t\n\v\f\r";
    const std::size_t i = choice % (reference.Data.size() - 1);
    choice /= reference.Data.size() - 1;
    const std::size_t gapBegin = reference.Data[i].End;
    const std::size_t gapLength = reference.Data[i + 1].Begin - gapBegin;
    const std::size_t at = gapBegin + choice % (gapLength + 1);
    choice /= gapLength + 1;
    std::string blanks;
    for (std::size_t n = 1 + choice % 3; n > 0; --n) {
        choice /= 6;
        blanks += kWhiteSpace[choice % 6];
    }
    std::string changed(bytes);
    changed.insert(at, blanks);
    return changed;
}

// Every line end (CR LF, lone CR, lone LF) written as `lineEnd`.
std::string WithLineEnds(std::string_view bytes, std::string_view lineEnd) {
    std::string changed;
    changed.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            changed += lineEnd;
        } else if (bytes[i] == '\n') {
            changed += lineEnd;
        } else {
            changed += bytes[i];
        }
    }
    return changed;
}

// The lowest free descriptor; it moves if a run leaves a file open.
int LowestFreeDescriptor() {
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(probe);
    return probe;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CoveredKernels("reader_fuzzer");  // names the kernels it cannot cover
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TFuzzFile file;
    static const int freeDescriptor = LowestFreeDescriptor();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    g_input = bytes;

    file.Write(bytes);
    const TSequence sequence = ReadAll(file.Path(), size);
    const TReferenceScan reference = ScanReference(bytes);
    CheckAgainstReference(bytes, sequence, reference);
    CheckRunStatistics(file.Path(), sequence, reference);
    Check(LowestFreeDescriptor() == freeDescriptor, "a file was left open");

    std::uint64_t choice = Choice(bytes);
    const std::size_t batch = 1 + choice % 300;
    for (const kernels::TKernel* kernel : CoveredKernels("reader_fuzzer")) {
        if (!SameSequence(ReadInBatches(file.Path(), size, batch, *kernel), sequence)) {
            std::fprintf(stderr, "reader_fuzzer: kernel %s, batches of %zu\n", kernel->Name, batch);
            Fail("reading in batches changed the result");
        }
    }
    if (reference.Data.size() >= 2) {
        const std::string spaced = WithWhiteSpaceInserted(bytes, reference, choice);
        file.Write(spaced);
        Check(SameSequence(ReadAll(file.Path(), spaced.size()), sequence),
              "white space inserted between two data changed the result");
    }
    static constexpr std::string_view kLineEnds[] = {"\n", "\r\n", "\r"};
    const std::string relined = WithLineEnds(bytes, kLineEnds[(choice >> 32) % 3]);
    if (relined != bytes) {
        file.Write(relined);
        Check(SameSequence(ReadAll(file.Path(), relined.size()), sequence),
              "changing the line ends changed the result");
    }
    return 0;
}
