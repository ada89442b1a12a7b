// The pipelined run against the one-thread run, bit for bit, on random files
// whose chunk cuts fall in every kind of place: inside white-space runs longer
// than a chunk, just before a Ctrl-Z in a later chunk, before a bad datum in a
// later chunk while earlier chunks are slow to convert, across giant data of
// many chunks, and at the very end of an unfinished datum; and on the same
// kinds of data through a real pipe whose reads come back short. The files
// run once for each kernel.

#include "PipelinedRun.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "DataReader.h"
#include "OneThreadRun.h"
#include "RunningFigures.h"
#include "support/Kernels.h"
#include "support/OutcomeBits.h"
#include "support/PacedPipe.h"
#include "support/PipeCases.h"
#include "support/ReferencePlace.h"
#include "support/TempDir.h"

namespace {

TRunOutcome OneThreadRun(const std::string& path) {
    TDataReader reader(path);
    TRunningFigures figures;
    return ReadOnOneThread(reader, figures);
}

// Random data of every syntax the scan knows, and some it refuses.
class RandomText {
  public:
    explicit RandomText(std::uint32_t seed) : random_(seed) {}

    int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    std::string Digits(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + Below(10));
        return text;
    }

    std::string Datum() {
        std::string text;
        if (Below(4) == 0) text += Below(2) ? "-" : "+";
        switch (Below(6)) {
            case 0:  // the typical short datum
                text += Digits(1 + Below(4)) + "." + Digits(Below(5));
                break;
            case 1:  // a double as programs print it
                text += Digits(1) + "." + Digits(16) + "e" + (Below(2) ? "-" : "+") +
                        Digits(1 + Below(3));
                break;
            case 2:  // beyond 17 significant digits
                text += Digits(1 + Below(40)) + "." + Digits(Below(40));
                break;
            case 3:  // leading zeros and a bare point
                text += std::string(static_cast<std::size_t>(Below(30)), '0') + "." + Digits(3);
                break;
            case 4:  // exponents far out of range
                text += Digits(2) + "e" + (Below(2) ? "-" : "") + Digits(3 + Below(3));
                break;
            default:
                text += Digits(1 + Below(8));
                break;
        }
        return text;
    }

    std::string WhiteSpace() {
        static const char kSpace[] = " \t\n\v\f\r";
        std::string text;
        const int count = Below(20) == 0 ? 1 + Below(9000) : 1 + Below(3);
        for (int i = 0; i < count; ++i) text += kSpace[Below(6)];
        return text;
    }

    // About `bytes` bytes of data, with rare oddities.
    std::string File(std::size_t bytes, bool oddities) {
        std::string text;
        while (text.size() < bytes) {
            text += Datum();
            const int roll = oddities ? Below(20000) : 1000;
            if (roll == 0) {
                text += "x";  // a bad datum
            } else if (roll == 1) {
                text += "\x1a" + Datum();  // the data end here
            } else if (roll == 2) {
                text += " " + Digits(20000 + Below(30000)) + " ";  // a giant datum
            } else if (roll == 3) {
                text += "-" + Digits(3);  // glued on: a second datum without white space
            } else if (roll == 4) {
                text += "e\n";  // an exponent without digits
            }
            text += WhiteSpace();
        }
        // Sometimes an unfinished datum ends the file.
        if (oddities && Below(3) == 0) text += Below(2) ? "5e" : "-";
        return text;
    }

  private:
    std::mt19937 random_;
};

const TPipelineShape kShapes[] = {
    {1, 1, 4096},          // one block a chunk, one worker
    {1, 3, 4096},          // one block a chunk, more workers than cores
    {5000, 2, 4096},       // two blocks a chunk, cut inside the second
    {12295, 2, 4096},      // cuts at odd places of the fourth block
    {32 * 1024, 2, 4096},  // the run's own shape
};

// Small reads on small files: a cut after nearly every white-space run, and
// data of a few dozen bytes already too long for a chunk.
const TPipelineShape kSmallShapes[] = {{16, 2, 5}, {64, 2, 13}, {700, 1, 61}};

// Every test below runs once for each kernel: the pipelined run with that
// kernel against the one-thread run with the portable one.
std::string Expected(const std::string& path) {
    TKernelInUse portable(*kernels::KernelNamed("portable"));
    return Bits(OneThreadRun(path));
}

std::string Pipelined(const std::string& path, const TPipelineShape& shape,
                      const kernels::TKernel& kernel) {
    TKernelInUse use(kernel);
    return Bits(RunPipelined(path, nullptr, shape));
}

class PipelineAgreement : public ::testing::TestWithParam<const kernels::TKernel*> {
  protected:
    void SetUp() override { SKIP_WITHOUT_KERNEL(GetParam()); }
};

TEST_P(PipelineAgreement, RandomFilesGiveTheOneThreadResultsBitForBit) {
    TempDir dir;
    RandomText random(20261215);
    for (int file = 0; file < 60; ++file) {
        const std::size_t bytes = 1000 + static_cast<std::size_t>(random.Below(300000));
        const std::string path = dir.Write("data.txt", random.File(bytes, file % 4 != 0));
        const std::string expected = Expected(path);
        for (const TPipelineShape& shape : kShapes) {
            ASSERT_EQ(Pipelined(path, shape, *GetParam()), expected)
                << "file " << file << ", chunk " << shape.ChunkBytes << ", workers "
                << shape.Workers;
        }
    }
}

TEST_P(PipelineAgreement, SmallReadsCutEverywhere) {
    TempDir dir;
    RandomText random(7);
    for (int file = 0; file < 40; ++file) {
        const std::size_t bytes = 100 + static_cast<std::size_t>(random.Below(12000));
        const std::string path = dir.Write("data.txt", random.File(bytes, file % 3 != 0));
        const std::string expected = Expected(path);
        for (const TPipelineShape& shape : kSmallShapes) {
            ASSERT_EQ(Pipelined(path, shape, *GetParam()), expected)
                << "file " << file << ", chunk " << shape.ChunkBytes << ", reads "
                << shape.ReadBytes;
        }
    }
}

struct CutCase {
    const char* name;
    std::string bytes;
};

std::ostream& operator<<(std::ostream& out, const CutCase& c) {
    return out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kernels, PipelineAgreement, ::testing::ValuesIn(AllKernels()),
                         KernelTestName);

class PipelineCut : public ::testing::TestWithParam<std::tuple<CutCase, const kernels::TKernel*>> {
};

// Files built so that cuts fall at the named place for most shapes.
TEST_P(PipelineCut, AgreesWithTheOneThreadRun) {
    const auto& [cut, kernel] = GetParam();
    SKIP_WITHOUT_KERNEL(kernel);
    TempDir dir;
    const std::string path = dir.Write("data.txt", cut.bytes);
    const std::string expected = Expected(path);
    for (const TPipelineShape& shape : kShapes) {
        EXPECT_EQ(Pipelined(path, shape, *kernel), expected)
            << "chunk " << shape.ChunkBytes << ", workers " << shape.Workers;
    }
}

std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// 30 significant digits convert slowly; a later chunk with a bad datum is
// converted while these are still under way.
const std::string kSlow = Repeat("123456789012345678901234567890.5e-7 ", 3000);

const CutCase kCutCases[] = {
    CutCase{"WhiteSpaceRunLongerThanAChunk", "1 2" + std::string(70000, ' ') + "3 4\n"},
    CutCase{"CtrlZInALaterChunk", Repeat("1.5 -2 ", 10000) + "\x1a" + "9 9 9"},
    CutCase{"BadDatumInALaterChunkWhileEarlierAreSlow", kSlow + Repeat("7 ", 9000) + "7x"},
    CutCase{"TwoBadDataTheEarlierCounts", Repeat("1 ", 20000) + "a " + Repeat("2 ", 20000) + "b"},
    CutCase{"GiantDatumAcrossManyChunks",
            Repeat("3 ", 5000) + "-" + std::string(300000, '7') + ".5e-2 " + Repeat("4 ", 5000)},
    CutCase{"GiantDatumThenBad", "1 " + std::string(100000, '9') + "z"},
    CutCase{"GiantDatumUnfinishedAtTheEnd", "1 2 " + std::string(100000, '9') + "e"},
    CutCase{"NoWhiteSpaceAtAll", Repeat("1-", 50000)},
    CutCase{"GarbageLongerThanAChunk", Repeat("1 ", 3000) + std::string(20000, 'q')},
    CutCase{"UnfinishedDatumAtTheEnd", Repeat("6 ", 30000) + "-"},
    CutCase{"ZerosOfBothSignsAcrossChunks",
            Repeat("0 ", 20000) + "-0e-999 " + Repeat("1e-400 -1e-400 ", 5000) + "-1e-400"},
    CutCase{"InfinitiesMeetInALaterChunk", Repeat("1e308 ", 10000) + "-1e999 1e999"}};

INSTANTIATE_TEST_SUITE_P(Files, PipelineCut,
                         ::testing::Combine(::testing::ValuesIn(kCutCases),
                                            ::testing::ValuesIn(AllKernels())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param)->Name;
                         });

// ---------------------------------------------------------------------------
// Through a real pipe, whose reads come back short at any size: no chunk may
// be filled on the belief that earlier reads were full.

// Both runs on the bytes as a stream: the one-thread run and the pipelined run
// in the run's own shape, each through a pipe cut into `pieces`.
// A stream's bad datum is placed as it is read: the line and column that the
// bytes give, and its text (cut short where the bytes read ended, when the
// one-thread reader met it).
void ExpectStreamPlace(const std::string& bytes, const TRunOutcome& outcome) {
    if (outcome.Kind != roBadDatum) return;
    const TDatumPlace expected = ReferencePlace(bytes, outcome.BadPlace.Offset);
    EXPECT_EQ(outcome.BadPlace.Line, expected.Line);
    EXPECT_EQ(outcome.BadPlace.Column, expected.Column);
    EXPECT_FALSE(outcome.BadPlace.Text.empty());
    EXPECT_EQ(expected.Text.rfind(outcome.BadPlace.Text, 0), 0u) << outcome.BadPlace.Text;
}

void ExpectSameThroughAPipe(const std::string& bytes, const std::vector<std::size_t>& pieces,
                            const std::string& expected) {
    for (const int workers : {1, 2, 3}) {
        PacedPipe pipe(bytes, pieces);
        TPipelineShape shape;
        shape.Workers = workers;
        const TRunOutcome outcome =
            RunPipelined(TDataFile::FromDescriptor(pipe.ReadEnd()), nullptr, shape);
        ASSERT_EQ(Bits(outcome), expected) << workers << " workers";
        ExpectStreamPlace(bytes, outcome);
    }
    PacedPipe pipe(bytes, pieces);
    TDataReader reader = TDataReader::OfFile(TDataFile::FromDescriptor(pipe.ReadEnd()));
    TRunningFigures figures;
    const TRunOutcome outcome = ReadOnOneThread(reader, figures);
    ASSERT_EQ(Bits(outcome), expected) << "one thread";
    ExpectStreamPlace(bytes, outcome);
}

std::vector<std::size_t> Pieces(std::uint32_t seed, std::size_t largest, std::size_t count) {
    std::mt19937 random(seed);
    std::vector<std::size_t> pieces;
    for (std::size_t i = 0; i < count; ++i) pieces.push_back(1 + random() % largest);
    return pieces;
}

// Whole 4096-byte reads with a short one now and then, at random: a short read
// followed by full ones is what ran past a chunk's end.
std::vector<std::size_t> MostlyFull(std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::size_t> pieces;
    for (int i = 0; i < 400; ++i) pieces.push_back(random() % 8 != 0 ? 4096 : 1 + random() % 4095);
    return pieces;
}

class ShortReads : public ::testing::TestWithParam<PipeCase> {};

TEST_P(ShortReads, GiveTheOneThreadResultsOfTheFile) {
    TempDir dir;
    const std::string expected = Bits(OneThreadRun(dir.Write("data.txt", GetParam().bytes)));
    ExpectSameThroughAPipe(GetParam().bytes, GetParam().pieces, expected);
}

const std::string kGiant = GiantDatum();

INSTANTIATE_TEST_SUITE_P(
    Pipes, ShortReads,
    ::testing::Values(
        PipeCase{"OneDatumLongerThanAChunkAfterAShortRead", "1." + std::string(69662, '0') + "\n",
                 FullReadsThenAShortOne()},
        PipeCase{"GiantDatumThenData", kGiant + " 2 3\n", FullReadsThenAShortOne()},
        PipeCase{"GiantDatumThenABadDatum", kGiant + " 2 x 4\n", FullReadsThenAShortOne()},
        PipeCase{"GiantDatumThenCtrlZ", kGiant + " 2\x1a 5 y", FullReadsThenAShortOne()},
        PipeCase{"GiantDatumUnfinished", "7 " + kGiant + "e", MostlyFull(4)},
        PipeCase{"GiantDatumInRandomPieces", kGiant + " 2 3\n", Pieces(5, 4096, 200)},
        PipeCase{"ShortDataInSingleBytes", Repeat("12.5 -3 ", 2500), {1}},
        PipeCase{"ShortDataInPiecesOfOneToSeven", Repeat("1.25\t-0.5e1\n", 4000),
                 Pieces(6, 7, 500)},
        PipeCase{"WhiteSpaceLongerThanAChunkInOddPieces", "1 2" + std::string(70000, ' ') + "3 4\n",
                 Pieces(7, 4096, 100)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortReads, RandomFilesInRandomPieces) {
    TempDir dir;
    RandomText random(20261216);
    for (int file = 0; file < 12; ++file) {
        const std::size_t bytes = 1000 + static_cast<std::size_t>(random.Below(200000));
        const std::string text = random.File(bytes, file % 3 != 0);
        const std::string expected = Bits(OneThreadRun(dir.Write("data.txt", text)));
        const auto seed = static_cast<std::uint32_t>(file);
        SCOPED_TRACE("file " + std::to_string(file));
        ExpectSameThroughAPipe(text, file % 2 == 0 ? MostlyFull(seed) : Pieces(seed, 64, 300),
                               expected);
    }
}

}  // namespace
