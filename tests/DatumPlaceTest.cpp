// Where an unreadable datum stands: the line count over bytes taken in
// pieces, and the line, column and text of a bad datum found by every run
// (one thread or pipelined, a regular file read again or a stream counted as
// it is read).

#include "DatumPlace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFile.h"
#include "DataReader.h"
#include "OneThreadRun.h"
#include "PipelinedRun.h"
#include "RunningFigures.h"
#include "support/PacedPipe.h"
#include "support/ReferencePlace.h"
#include "support/TempDir.h"

namespace {

std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// ---------------------------------------------------------------------------
// The count itself: the same lines whatever pieces the bytes come in, a CR LF
// cut between two pieces included.

struct CountCase {
    const char* name;
    std::string bytes;
    std::uint64_t lineEnds;
    std::uint64_t lineStart;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c) {
    return out << c.name;
}

class LineCountInPieces : public ::testing::TestWithParam<CountCase> {};

TEST_P(LineCountInPieces, CountsTheSameAtEveryCut) {
    const std::string& bytes = GetParam().bytes;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        for (std::size_t second = cut; second <= bytes.size(); ++second) {
            TLineCount lines;
            lines.Count(Bytes(bytes), cut, 0);
            lines.Count(Bytes(bytes) + cut, second - cut, cut);
            lines.Count(Bytes(bytes) + second, bytes.size() - second, second);
            ASSERT_EQ(lines.LineEnds, GetParam().lineEnds) << "cuts " << cut << ", " << second;
            ASSERT_EQ(lines.LineStart, GetParam().lineStart) << "cuts " << cut << ", " << second;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, LineCountInPieces,
    ::testing::Values(CountCase{"None", "1 2\t3", 0, 0}, CountCase{"Lf", "1\n2\n3", 2, 4},
                      CountCase{"CrLf", "1\r\n2\r\n3", 2, 6}, CountCase{"LoneCr", "1\r2\r3", 2, 4},
                      // LF CR is two line ends, CR CR LF two, LF LF two.
                      CountCase{"LfCr", "1\n\r2", 2, 3}, CountCase{"CrCrLf", "1\r\r\n2", 2, 4},
                      CountCase{"LfLf", "\n\n", 2, 2}, CountCase{"EndsWithCr", "1\r", 1, 2},
                      CountCase{"EndsWithCrLf", "1\r\n", 1, 3},
                      // Vertical tab and form feed separate data but end no line.
                      CountCase{"VerticalTabAndFormFeed", "1\v2\f3", 0, 0},
                      // Longer than a vector step, with line ends at its edges.
                      CountCase{"AcrossSteps",
                                std::string(15, ' ') + "\r\n" + std::string(14, '1') + "\r" +
                                    std::string(16, '2') + "\n\r",
                                4, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// Long stretches, counted 4080 bytes a run: LF lines alone, then lines
// with CRs, and the other way round, against the plain count, every form at
// every offset of a 16-byte step.
TEST(LineCount, LongStretchesAgreeWithThePlainCount) {
    auto lines = [](int count, int form) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += std::string(i % 17, 'x') + (form == 0    ? "\n"
                                                : i % 3 == 0 ? "\r\n"
                                                : i % 3 == 1 ? "\r"
                                                             : "\n");
        return text;
    };
    for (const std::string& bytes :
         {lines(3000, 0) + lines(3000, 1) + "y", lines(3000, 1) + lines(3000, 0) + "y",
          lines(500, 0) + "\r" + lines(3000, 0) + "y"}) {
        TLineCount count;
        count.Count(Bytes(bytes), bytes.size(), 0);
        const TDatumPlace expected = ReferencePlace(bytes, bytes.size() - 1);
        EXPECT_EQ(count.LineEnds + 1, expected.Line);
        EXPECT_EQ(bytes.size() - count.LineStart, expected.Column);
    }
}

// ---------------------------------------------------------------------------
// A bad datum's place, from every run: the same line, column and text.

struct PlaceCase {
    const char* name;
    std::string bytes;
    std::uint64_t line;
    std::uint64_t column;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const PlaceCase& c) {
    return out << c.name;
}

class BadDatumPlace : public ::testing::TestWithParam<PlaceCase> {
  protected:
    void ExpectPlace(const TRunOutcome& outcome, const std::string& how, bool wholeText = true) {
        ASSERT_EQ(outcome.Kind, roBadDatum) << how;
        const TDatumPlace& place = outcome.BadPlace;
        EXPECT_EQ(place.Line, GetParam().line) << how;
        EXPECT_EQ(place.Column, GetParam().column) << how;
        if (wholeText)
            EXPECT_EQ(place.Text, GetParam().text) << how;
        else
            EXPECT_TRUE(!place.Text.empty() && GetParam().text.rfind(place.Text, 0) == 0)
                << how << ": " << place.Text;
        EXPECT_EQ(place.Offset, ReferencePlace(GetParam().bytes, place.Offset).Offset);
    }
};

// Small chunks and reads, so that chunk ends fall everywhere in the cases.
const TPipelineShape kShapes[] = {{16, 2, 5}, {64, 2, 13}, {700, 1, 61}, {}};

TEST_P(BadDatumPlace, RegularFileReadAgain) {
    TempDir dir;
    const std::string path = dir.Write("data.txt", GetParam().bytes);
    auto located = [&](TRunOutcome outcome) {
        TDataFile again(path, false);
        EXPECT_TRUE(LocateByReadingAgain(again, outcome.BadPlace));
        return outcome;
    };
    {
        TDataReader reader(path);
        TRunningFigures figures;
        ExpectPlace(located(ReadOnOneThread(reader, figures)), "one thread");
    }
    for (const TPipelineShape& shape : kShapes)
        ExpectPlace(located(RunPipelined(path, nullptr, shape)),
                    "pipelined, chunk " + std::to_string(shape.ChunkBytes));
}

TEST_P(BadDatumPlace, StreamCountedAsItIsRead) {
    // Single bytes and odd pieces; long cases in fewer, larger pieces.
    const bool longCase = GetParam().bytes.size() > 1000;
    const std::vector<std::vector<std::size_t>> allPieces =
        longCase ? std::vector<std::vector<std::size_t>>{{4096}, {509, 4096, 3}}
                 : std::vector<std::vector<std::size_t>>{{1}, {3}, {4096}, {7, 4096, 1}};
    for (const std::vector<std::size_t>& pieces : allPieces) {
        const std::string how = "pieces of " + std::to_string(pieces[0]);
        for (const TPipelineShape& shape : kShapes) {
            PacedPipe pipe(GetParam().bytes, pieces);
            ExpectPlace(RunPipelined(TDataFile::FromDescriptor(pipe.ReadEnd()), nullptr, shape),
                        how + ", pipelined, chunk " + std::to_string(shape.ChunkBytes));
        }
        PacedPipe pipe(GetParam().bytes, pieces);
        TDataReader reader = TDataReader::OfFile(TDataFile::FromDescriptor(pipe.ReadEnd()));
        TRunningFigures figures;
        // One thread does not read on for the text of a datum at the end of
        // the bytes read.
        ExpectPlace(ReadOnOneThread(reader, figures), how + ", one thread", false);
    }
}

const std::string kLongMantissa = std::string(70000, '1');

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDatumPlace,
    ::testing::Values(PlaceCase{"First", "x", 1, 1, "x"},
                      PlaceCase{"LfLines", "1 2\n3 4\nx 5\n", 3, 1, "x"},
                      PlaceCase{"CrLfLines", "1 2\r\n3 4\r\n 6 x5\r\n", 3, 4, "x5"},
                      PlaceCase{"LoneCrLines", "1\r2\r\r  1e+y", 4, 3, "1e+y"},
                      // 1 LF | CR | 2 CR LF | LF | 3 CR | CR LF | then line 7.
                      PlaceCase{"MixedLineEnds", "1\n\r2\r\n\n3\r\r\n4 ,5", 7, 3, ",5"},
                      PlaceCase{"RightAfterAGoodDatum", "12abc def", 1, 3, "abc"},
                      PlaceCase{"SignAlone", "7\n  - 5", 2, 3, "-"},
                      PlaceCase{"TextOfFortyBytesAtMost", "1 -" + std::string(50, '9') + "e+q", 1,
                                3, "-" + std::string(39, '9')},
                      PlaceCase{"BytesAsTheyAre", "1\n\xef\xbc\x91 2", 2, 1, "\xef\xbc\x91"},
                      PlaceCase{"CtrlZEndsTheText",
                                "1 x\x1a"
                                "5",
                                1, 3, "x"},
                      PlaceCase{"VerticalTabEndsNoLine", "1\v2\f x", 1, 6, "x"},
                      PlaceCase{"AfterALongLine", Repeat("1 ", 10000) + "y", 1, 20001, "y"},
                      PlaceCase{"AfterManyCrLfLines", Repeat("1\r\n", 5000) + "2 z", 5001, 3, "z"},
                      PlaceCase{"AfterManyLoneCrLines", Repeat("1.5\r", 5000) + "\r\r.e", 5003, 1,
                                ".e"},
                      // Begins in one block or chunk and fails many blocks later.
                      PlaceCase{"LongMantissaThenBadExponent", "5\n 8 " + kLongMantissa + "e+x 3",
                                2, 4, kLongMantissa.substr(0, 40)}),
    [](const auto& info) { return std::string(info.param.name); });

// The file was cut short after the run: its datum can no longer be placed.
TEST(LocateByReadingAgain, FileCutShortMeanwhile) {
    TempDir dir;
    const std::string path = dir.Write("data.txt", "1 2\n3 x\n");
    TDataFile again(path, false);
    TDatumPlace place;
    place.Offset = 6;
    dir.Write("data.txt", "1 2");
    EXPECT_FALSE(LocateByReadingAgain(again, place));
    EXPECT_EQ(place.Line, 0u);
    EXPECT_EQ(place.Column, 0u);
}

}  // namespace
