#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "CommandLine.h"
#include "Statistics.h"

// What became of one file named on the command line.
struct TFileReport {
    std::string Name;     // as given; "-" for standard input
    int OpenError = 0;    // the system's error when it could not be opened; 0 when it was
    TRunOutcome Outcome;  // the run's, when it was opened
};

// Reads the file `name` ("-": standard input, from where it stands) and,
// for a bad datum, places it: a regular file is read again up to it.
TFileReport ReportOnFile(const std::string& name);

// 0 for figures, 1 for a bad datum, 2 for a file that could not be opened or
// read.
int ExitStatusOf(const TFileReport& report);

// The line for standard error of a file that failed, "" for one that did not:
//   shulan-stats: FILE: MESSAGE                       (opening, reading)
//   FILE:LINE:COLUMN: 第N个数据有问题! DATUM          (a bad datum)
// FILE is "standard input" for "-"; DATUM is the datum's first bytes as
// written (VisibleBytes). Without its line (a file cut short before it could
// be placed), "FILE: 第N个数据有问题! DATUM". When that datum is the first
// bytes of the data and they are a UTF-8 or UTF-16 byte-order mark, a second
// line "shulan-stats: FILE: ..." says so and how to save the file.
std::string TroubleLine(const TFileReport& report);

// What --check found in one file: how many data could not be read, and the
// system's error when the file could not be opened or a read failed.
struct TFileCheck {
    std::int64_t BadData = 0;
    int Error = 0;
    bool WriteFailed = false;  // `write` said the output went nowhere
};

// Reads the whole file `name` ("-": standard input, from where it stands) and
// hands `write` the lines of each datum that cannot be read, in file order, as
// TroubleLine writes them (N counting every datum, good or bad), reading on at
// the white space after each. One block of the file in memory, whatever its
// size; the file is read once. Stops where `write` returns false.
TFileCheck CheckFile(const std::string& name, const std::function<bool(std::string_view)>& write);

// 0 when every datum could be read, 1 when one could not, 2 for a file that
// could not be opened or read.
int ExitStatusOf(const TFileCheck& check);

// "shulan-stats: FILE: MESSAGE" for a file that could not be opened or read,
// else "".
std::string TroubleLine(const std::string& name, const TFileCheck& check);

// What standard output gets, file after file, in one of the formats:
//   plain  five "label<TAB>text" lines a file, the texts in the decimal
//          separator given (hexadecimal with `hex`); with several files each
//          file's lines under "==> FILE <==", a blank line before every
//          header but the first; nothing for a file that failed.
//   tsv    the header "file total mean maximum minimum count error" (by tabs),
//          then a row a file: its name (TsvField), the figures (ShortestText,
//          or HexText with `hex`; mean, maximum and minimum empty with count
//          0) and an empty error, or empty figures and the error: the
//          system's message, or "bad datum: position N, line L, column C".
//   json   an object a line: {"file", "total", "mean", "maximum", "minimum",
//          "count"} with numbers (null for no value, "inf", "-inf", "nan" as
//          strings, every value a string with `hex`), or {"file", "error"}
//          with the system's message, or for a bad datum {"file", "error":
//          "bad datum", "position", "line", "column", "datum"}.
class TResultWriter {
  public:
    TResultWriter(TFormat format, bool hex, bool severalFiles, char separator);
    // What comes before the first file: the tsv header.
    std::string Start() const;
    std::string Report(const TFileReport& report);

  private:
    std::string Plain(const TFileReport& report);
    std::string TsvRow(const TFileReport& report) const;
    std::string JsonLine(const TFileReport& report) const;

    TFormat format_;
    bool hex_;
    bool severalFiles_;
    char separator_;
    bool wroteFiguresBefore_ = false;
};
