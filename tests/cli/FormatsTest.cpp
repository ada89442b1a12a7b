// shulan-stats for scripts: the tsv and json formats (numbers that read back
// to the bits --hex shows, under any locale), several files with one failing,
// bad data located by line and column, options among the files.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "ExtendedReal.h"
#include "support/ReadReal.h"
#include "support/RunProgram.h"
#include "support/SkipOnWindows.h"
#include "support/TempDir.h"
#include "system/SystemCalls.h"

namespace {

// Runs the built program as a child process on small files written to a temporary folder, and
// compares its exit status, standard output and standard error with expected texts. The
// parameterized suites feed tables of data through one test body each, covering numbers that read
// back exactly, the formats' texts and the place of a bad datum. The later tests take several
// files, standard input and the "--" that ends the options. Runs go mostly through one helper that
// sets the locale and the input; a few start a shell instead, where a pipe, a shared input or a
// working folder is needed.
const std::string kProgram = SHULAN_STATS_PATH;

// LC_ALL is passed for each run, so the result does not hang on the tester's own locale. With the
// null device as the default input, a run that does read standard input meets its end at once
// instead of waiting.
ProgramRun Stats(const std::vector<std::string>& args, const std::string& locale = "C",
                 const ProgramInput& input = "/dev/null") {
    return RunProgram(kProgram, args, {"LC_ALL=" + locale}, input);
}

// Keeps empty fields, so n separators give n + 1 parts: "a\t\tb" gives "a", "" and "b". Text that
// ends with the separator gives a last empty part, which the seven-field count of a tsv row relies
// on.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// The value a text reads back to, as its bits: a double's 8 bytes or the 80-bit
// value's 10. Hexadecimal texts ("0x1.8p+0", "-0x0p+0") read as hexadecimal.
template <class Real>
std::string ReadBits(std::string text) {
    Real value{};
    // The sign comes off before the prefix because it stands in front of "0x", and the hexadecimal
    // format of std::chars_format knows no prefix: "-0x1.8p+0" is read as "1.8p+0" and negated
    // afterwards.
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    const bool hex = text.rfind("0x", 0) == 0;
    if (hex) text.erase(0, 2);
    const auto [end, error] = ReadReal(text.data(), text.data() + text.size(), value,
                                       hex ? std::chars_format::hex : std::chars_format::general);
    // Text left over after the number counts as a failure too. EXPECT is used since ASSERT needs a
    // function that returns void.
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    // Negating flips the sign bit even of zero, so "-0" and "0" give different bytes.
    if (negative) value = -value;
    unsigned char bytes[sizeof(Real)] = {};
    // An 80-bit value may take more than 10 bytes in memory. The rest is padding with no defined
    // content, and comparing it could make equal values differ.
    std::memcpy(bytes, &value, std::is_same_v<Real, double> ? 8 : 10);
    return std::string(reinterpret_cast<const char*>(bytes), std::is_same_v<Real, double> ? 8 : 10);
}

// ---------------------------------------------------------------------------
// Every value reads back to the bits that --hex shows, in tsv and in json,
// with a locale whose decimal separator is a comma.

struct ValuesCase {
    const char* name;
    std::string data;
};

// GoogleTest prints a parameter through this operator, so a failure names the case rather than
// dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const ValuesCase& c) {
    return out << c.name;
}

class ReadBack : public ::testing::TestWithParam<ValuesCase> {};

// The hexadecimal output of one run serves as the reference. The tsv and json runs print decimal
// numbers, which are parsed again and compared with it bit by bit.
TEST_P(ReadBack, GivesTheBitsThatHexShows) {
    TempDir dir;
    const std::string file = dir.Write("data.txt", GetParam().data);
    const ProgramRun hex = Stats({"--hex", file});
    // Stops here on failure, as the lines indexed below would not be there.
    ASSERT_EQ(hex.exitStatus, 0) << hex.err;
    const std::vector<std::string> hexLines = Split(hex.out, '\n');
    // "总值\t0x..." and so on: the text after each tab.
    std::vector<std::string> hexValues;
    // The first four lines are total, mean, maximum and minimum, the same order as the tsv columns
    // and the json keys below. The fifth line, the count, is left out.
    for (int i = 0; i < 4; ++i) hexValues.push_back(Split(hexLines[i], '\t')[1]);

    const ProgramRun tsv = Stats({"--format=tsv", file}, "de_DE.UTF-8");
    ASSERT_EQ(tsv.exitStatus, 0);
    // Part 0 is the header line, part 1 the file's row.
    const std::vector<std::string> row = Split(Split(tsv.out, '\n')[1], '\t');
    ASSERT_EQ(row.size(), 7u) << tsv.out;
    const ProgramRun json = Stats({"--format=json", file}, "de_DE.UTF-8");
    // Total, mean, maximum, minimum: the mean in 80 bits, the others doubles.
    const char* keys[] = {"\"total\":", "\"mean\":", "\"maximum\":", "\"minimum\":"};
    for (int i = 0; i < 4; ++i) {
        // Field 0 is the file name, so the values start at field 1.
        const std::string& text = row[1 + i];
        std::size_t at = json.out.find(keys[i]) + std::strlen(keys[i]);
        // The value runs up to the next comma or closing brace. A locale's decimal comma would
        // therefore cut it short, "109,75" becoming "109", and the comparison with the tsv text
        // would fail.
        std::string jsonText = json.out.substr(at, json.out.find_first_of(",}", at) - at);
        // These are compared as words, not bits. JSON has no number for them, so there they stand
        // in quotes.
        if (text == "inf" || text == "-inf" || text == "nan") {
            EXPECT_EQ(hexValues[i], text);
            EXPECT_EQ(jsonText, "\"" + text + "\"");
            continue;
        }
        EXPECT_EQ(jsonText, text);
        // Read as a double, two different 80-bit means could round to the same value and the
        // difference would go unseen.
        if (i == 1)
            EXPECT_EQ(ReadBits<TExtended>(text), ReadBits<TExtended>(hexValues[i])) << text;
        else
            EXPECT_EQ(ReadBits<double>(text), ReadBits<double>(hexValues[i])) << text;
    }
}

// The cases sit at the edges of the number formats. 1e308 + 1e308 is beyond the largest double,
// about 1.8e308, so the total is infinite; -1e999 and 1e999 read as opposite infinities, whose sum
// is no number. In the subnormal case the data are 1, 2 and 0 times the smallest double, so the
// total is 3 units and the mean exactly 1.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadBack,
    ::testing::Values(ValuesCase{"Fractions", "12.5 -3\n100 0.25\n"},
                      ValuesCase{"PointOneAndPointTwo", "0.1 0.2"},
                      ValuesCase{"MeanOfTenThirds", "10 0 0"},
                      ValuesCase{"MeanOfFourThirds", "3 -1 2"},
                      ValuesCase{"LargestDoubles", "1.7976931348623157e308 -1e308 1e308"},
                      ValuesCase{"SubnormalTotalAndMean", "4.9406564584124654e-324 1e-323 -0"},
                      ValuesCase{"SeventeenDigits",
                                 "0.48171951766801602 -4.5035996273704961e+19 7e-5"},
                      ValuesCase{"NegativeZeros", "-0 -1e-400"},
                      ValuesCase{"InfiniteTotalAndMean", "1e308 1e308 5"},
                      ValuesCase{"NotANumber", "-1e999 1e999 -0"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The formats' exact texts.

struct FormatCase {
    const char* name;
    // Empty asks for the plain format.
    std::vector<std::string> options;
    std::string data;
    // "FILE" stands for the path of the data file, known only once the test has written it.
    std::string out;
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
    return out << c.name;
}

class FormatText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatText, IsExactlyAsDocumented) {
    if (GetParam().options.empty()) {
        SKIP_ON_WINDOWS("Windows' separator is its regional format's, tested in windows_tests");
    }
    TempDir dir;
    std::vector<std::string> args = GetParam().options;
    // The path goes last so that args.back() can supply it for the expected text.
    args.push_back(dir.Write("d.txt", GetParam().data));
    const ProgramRun run = Stats(args, "de_DE.UTF-8");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::string expected = GetParam().out;
    // Each search starts again from the front, so the path itself must not contain "FILE".
    for (std::size_t at; (at = expected.find("FILE")) != std::string::npos;)
        expected.replace(at, 4, args.back());
    EXPECT_EQ(run.out, expected);
}

const std::string kTsvHeader = "file\ttotal\tmean\tmaximum\tminimum\tcount\terror\n";

// The mean's hexadecimal form starts with a digit such as c because an 80-bit value stores its
// leading bit: 0xcp-4 is 12/16 = 0.75, the mean of 1.5 and -0. Without data the total is 0 and the
// count 0, while mean, maximum and minimum are empty in tsv and null in json. Hexadecimal values
// are quoted in json, whose numbers are decimal.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatText,
    ::testing::Values(
        FormatCase{"Tsv",
                   {"--format=tsv"},
                   "12.5 -3 100 0.25",
                   kTsvHeader + "FILE\t109.75\t27.4375\t100\t-3\t4\t\n"},
        FormatCase{"TsvNoData", {"--format", "tsv"}, " \n", kTsvHeader + "FILE\t0\t\t\t\t0\t\n"},
        FormatCase{"TsvInfinite",
                   {"--format=tsv"},
                   "-1e999 5",
                   kTsvHeader + "FILE\t-inf\t-inf\t5\t-inf\t2\t\n"},
        FormatCase{"TsvHex",
                   {"--format=tsv", "--hex"},
                   "1.5 -0",
                   kTsvHeader + "FILE\t0x1.8p+0\t0xcp-4\t0x1.8p+0\t0x0p+0\t2\t\n"},
        FormatCase{"Json",
                   {"--format=json"},
                   "12.5 -3 100 0.25",
                   "{\"file\":\"FILE\",\"total\":109.75,\"mean\":27.4375,\"maximum\":100,"
                   "\"minimum\":-3,\"count\":4}\n"},
        FormatCase{"JsonNoData",
                   {"--format=json"},
                   "",
                   "{\"file\":\"FILE\",\"total\":0,\"mean\":null,\"maximum\":null,"
                   "\"minimum\":null,\"count\":0}\n"},
        FormatCase{"JsonNonFinite",
                   {"--format=json"},
                   "1e999 -1e999",
                   "{\"file\":\"FILE\",\"total\":\"nan\",\"mean\":\"nan\",\"maximum\":\"inf\","
                   "\"minimum\":\"-inf\",\"count\":2}\n"},
        FormatCase{"JsonHex",
                   {"--format=json", "--hex"},
                   "1.5",
                   "{\"file\":\"FILE\",\"total\":\"0x1.8p+0\",\"mean\":\"0xcp-3\","
                   "\"maximum\":\"0x1.8p+0\",\"minimum\":\"0x1.8p+0\",\"count\":1}\n"},
        FormatCase{"PlainWithTheLocalesSeparator",
                   {},
                   "1.5",
                   "总值\t1,5\n均值\t1,5\n最大\t1,5\n最小\t1,5\n个数\t1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A bad datum named by its line and column, with every form of line end, from
// a file and from a pipe, in every format.

struct BadCase {
    const char* name;
    std::string data;
    // Counts the good data before it too, starting from 1.
    int position;
    int line;
    // Starts from 1 and counts blanks: in "  4 x5" the bad datum is at column 5.
    int column;
    std::string shown;  // the datum as standard error shows it
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) {
    return out << c.name;
}

class BadDatum : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadDatum, IsNamedByLineAndColumnEverywhere) {
    const BadCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.Write("data.txt", c.data);
    const std::string place = std::to_string(c.line) + ":" + std::to_string(c.column);
    const std::string message = "第" + std::to_string(c.position) + "个数据有问题! " + c.shown;

    const ProgramRun plain = Stats({file});
    EXPECT_EQ(plain.exitStatus, 1);
    // A file with a bad datum gives no partial results.
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(plain.err, file + ":" + place + ": " + message + "\n");
#ifndef _WIN32
    // Standard input through a pipe: counted as it is read. (Windows' pipes:
    // windows_tests.)
    const ProgramRun piped = RunProgram(
        "/bin/sh", {"-c", "cat \"$2\" | exec \"$1\"", "sh", kProgram, file}, {"LC_ALL=C"});
    // A pipeline's status is that of its last command, here the program and not cat.
    EXPECT_EQ(piped.exitStatus, 1);
    EXPECT_EQ(piped.err, "standard input:" + place + ": " + message + "\n");
#endif

    const ProgramRun tsv = Stats({"--format=tsv", file});
    EXPECT_EQ(tsv.exitStatus, 1);
    // Six tabs leave the five number fields empty and put the error in the seventh column.
    EXPECT_EQ(tsv.out, kTsvHeader + file + "\t\t\t\t\t\tbad datum: position " +
                           std::to_string(c.position) + ", line " + std::to_string(c.line) +
                           ", column " + std::to_string(c.column) + "\n");
    const ProgramRun json = Stats({"--format=json", file});
    EXPECT_EQ(json.exitStatus, 1);
    // rfind from position 0 can match only at the very start, so this asks whether the output
    // begins with the text. The datum's own json form is not compared.
    EXPECT_EQ(
        json.out.rfind("{\"file\":\"" + file + "\",\"error\":\"bad datum\",\"position\":" +
                           std::to_string(c.position) + ",\"line\":" + std::to_string(c.line) +
                           ",\"column\":" + std::to_string(c.column) + ",\"datum\":",
                       0),
        0u)
        << json.out;
    // The format changes standard output only; the message for people stays the same.
    EXPECT_EQ(json.err, plain.err);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, BadDatum,
    ::testing::Values(BadCase{"Lf", "1 2\n3\n  4 x5 6\n", 5, 3, 5, "x5"},
                      BadCase{"CrLf", "1 2\r\n3\r\n  4 x5 6\r\n", 5, 3, 5, "x5"},
                      BadCase{"LoneCr", "1 2\r3\r  4 x5 6\r", 5, 3, 5, "x5"},
                      BadCase{"EmptyLines", "\n\r\n\r\r\n1 - ", 2, 5, 3, "-"},
                      BadCase{"FirstByte", "e5", 1, 1, 1, "e5"},
                      BadCase{"RightAfterADatum", "7\n12abc", 3, 2, 3, "abc"},
                      BadCase{"ExponentWithoutDigits", "1\n2 3e+\t4", 3, 2, 3, "3e+"},
                      BadCase{"BytesNotPrintable", std::string("1\n\xef\xbc\x91\0", 6), 2, 2, 1,
                              "\\xef\\xbc\\x91\\x00"},
                      BadCase{"FortyBytesAtMost", "1 " + std::string(60, '7') + "e\n", 2, 1, 3,
                              std::string(40, '7')}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Several files: each on its own, in order; a failing one on standard error,
// the others still read, and the worst exit status.

TEST(SeveralFiles, PlainUnderHeadersWithTheFailuresOnStandardError) {
    TempDir dir;
    const std::string a = dir.Write("a.txt", "1 2");
    const std::string bad = dir.Write("bad.txt", "1\n,");
    const std::string b = dir.Write("b.txt", "5");
    const std::string missing = (dir.Path() / "missing.txt").generic_string();
    // The option stands after three of the files and still applies to the first. Failing files get
    // no header on standard output, and the blank line separates only those that were read.
    const ProgramRun run = Stats({a, bad, missing, "--hex", b});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "==> " + a +
                           " <==\n总值\t0x1.8p+1\n均值\t0xcp-3\n最大\t0x1p+1\n最小\t0x1p+0\n"
                           "个数\t2\n\n==> " +
                           b +
                           " <==\n总值\t0x1.4p+2\n均值\t0xap-1\n最大\t0x1.4p+2\n"
                           "最小\t0x1.4p+2\n个数\t1\n");
    EXPECT_EQ(run.err, bad + ":2:1: 第2个数据有问题! ,\nshulan-stats: " + missing + ": " +
                           system_calls::ErrorText(system_calls::NoSuchFileError()) + "\n");
}

TEST(SeveralFiles, ExitStatusIsTheWorstMet) {
    TempDir dir;
    const std::string good = dir.Write("good.txt", "1");
    const std::string bad = dir.Write("bad.txt", "x");
    // Each mix of outcomes is tried in both orders, so returning the first or the last file's
    // status would not pass. "/" is a folder and gives 2, which outranks the 1 of a bad datum.
    struct {
        std::vector<std::string> files;
        int status;
    } const cases[] = {{{good, good}, 0}, {{good, bad}, 1}, {{bad, good}, 1},
                       {{"/", good}, 2},  {{bad, "/"}, 2},  {{"/", bad}, 2}};
    for (const auto& c : cases) {
        const ProgramRun run = Stats(c.files);
        EXPECT_EQ(run.exitStatus, c.status) << c.files[0] << " " << c.files[1];
    }
}

TEST(SeveralFiles, TsvAndJsonRowsInOrder) {
    // Taken from the system, as its wording differs between platforms.
    const std::string folder = system_calls::ErrorText(system_calls::IsDirectoryError());
    TempDir dir;
    const std::string a = dir.Write("a.txt", "1 2");
    // The folder stands between two good files to show that its row keeps its place and that
    // reading goes on after it.
    const ProgramRun tsv = Stats({"--format=tsv", a, "/", a});
    EXPECT_EQ(tsv.out, kTsvHeader + a + "\t3\t1.5\t2\t1\t2\t\n/\t\t\t\t\t\t" + folder + "\n" + a +
                           "\t3\t1.5\t2\t1\t2\t\n");
    const ProgramRun json = Stats({"--format=json", "/", a});
    EXPECT_EQ(json.out,
              "{\"file\":\"/\",\"error\":\"" + folder + "\"}\n{\"file\":\"" + a +
                  "\",\"total\":3,\"mean\":1.5,\"maximum\":2,\"minimum\":1,\"count\":2}\n");
    EXPECT_EQ(json.err, "shulan-stats: /: " + folder + "\n");
}

// Names with a tab, a line end or bytes that are no UTF-8 keep their row
// and stay valid JSON.
TEST(SeveralFiles, OddNamesStayInTheirFields) {
    SKIP_ON_WINDOWS("Windows' file names hold no tab and no line end");
    TempDir dir;
    const std::string odd = dir.Write("a\tb\nc\xff.txt", "4");
    // Appending an empty path adds the trailing separator, so the expected name can follow
    // directly.
    const std::string shown = (dir.Path() / "").string();
    const ProgramRun tsv = Stats({"--format=tsv", odd});
    // The tab and the line end are written as backslash escapes, or they would split the row; the
    // byte 0xff passes unchanged.
    EXPECT_EQ(tsv.out, kTsvHeader + shown + "a\\tb\\nc\xff.txt\t4\t4\t4\t4\t1\t\n");
    const ProgramRun json = Stats({"--format=json", odd});
    // The byte that is no UTF-8 becomes the escape 0xdc00 + 0xff = 0xdcff, so the json text itself
    // stays plain ASCII there.
    EXPECT_EQ(json.out, "{\"file\":\"" + shown +
                            "a\\tb\\nc\\udcff.txt\",\"total\":4,\"mean\":4,\"maximum\":4,"
                            "\"minimum\":4,\"count\":1}\n");
}

// ---------------------------------------------------------------------------
// Standard input: without a FILE, and for each "-", from where it stands.

TEST(StandardInputFiles, NoFileReadsStandardInput) {
    TempDir dir;
    const ProgramRun run = Stats({"--format=tsv"}, "C", dir.Write("d.txt", "2 4"));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, kTsvHeader + "-\t6\t3\t4\t2\t2\t\n");
}

// The second "-" finds standard input at its end, as cat does; a regular file
// as standard input is placed from where reading began.
TEST(StandardInputFiles, DashTwiceReadsOnWhereTheFirstStopped) {
    SKIP_ON_WINDOWS("a POSIX shell's read; standard input from a file is tested in windows_tests");
    TempDir dir;
    const std::string data = dir.Write("d.txt", "header\n1 2\n3 y\n");
    const ProgramRun run = RunProgram(
        "/bin/sh",
        {"-c", "{ read header; exec \"$1\" --format=tsv - -; } < \"$2\"", "sh", kProgram, data},
        {"LC_ALL=C"});
    EXPECT_EQ(run.exitStatus, 1);
    // The second row is that of an empty input, not an error; the status 1 comes from the first
    // "-" alone.
    EXPECT_EQ(
        run.out,
        kTsvHeader + "-\t\t\t\t\t\tbad datum: position 4, line 2, column 3\n-\t0\t\t\t\t0\t\n");
    EXPECT_EQ(run.err, "standard input:2:3: 第4个数据有问题! y\n");
}

// ---------------------------------------------------------------------------
// Options: "--" ends them, also among files, whatever POSIXLY_CORRECT says.

TEST(Options, DoubleDashEndsThemWhateverPosixlyCorrectSays) {
    SKIP_ON_WINDOWS("a POSIX shell's cd");
    TempDir dir;
    // The name must start with a dash to look like options. The shell changes into the folder so
    // that it can be given bare, since a path in front would hide the dash.
    dir.Write("-data", "5");
    dir.Write("a.txt", "1");
    // With this variable set, GNU getopt stops at the first file name and would take
    // "--format=tsv" after a.txt for a file. Both runs must give the same rows.
    for (const char* posixly : {"", "POSIXLY_CORRECT=1 "}) {
        const ProgramRun run = RunProgram(
            "/bin/sh",
            {"-c",
             std::string("cd \"$1\" && ") + posixly + "exec \"$2\" a.txt --format=tsv -- -data",
             "sh", dir.Path().string(), kProgram},
            {"LC_ALL=C"});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out, kTsvHeader + "a.txt\t1\t1\t1\t1\t1\t\n-data\t5\t5\t5\t5\t1\t\n")
            << posixly;
    }
}

}  // namespace
