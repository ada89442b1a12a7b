#include "FileReports.h"

#include <cstdint>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "DataFile.h"
#include "DataReader.h"
#include "DatumPlace.h"
#include "MachineText.h"
#include "ResultLines.h"
#include "ResultTexts.h"
#include "RunStatistics.h"
#include "system/SystemCalls.h"

namespace {

// The name of a file in texts for people.
std::string ShownName(const std::string& name) {
    return name == "-" ? "standard input" : name;
}

bool Failed(const TFileReport& report) {
    return report.OpenError != 0 || report.Outcome.Kind != roDone;
}

// Opened, and read up to a datum that cannot be read.
bool EndedAtBadDatum(const TFileReport& report) {
    return report.OpenError == 0 && report.Outcome.Kind == roBadDatum;
}

// The system's message for a file that could not be opened or read.
std::string SystemMessage(const TFileReport& report) {
    return system_calls::ErrorText(report.OpenError != 0 ? report.OpenError
                                                         : report.Outcome.ReadError);
}

// The figures' texts for programs: shortest or hexadecimal, none but the
// total and the count with no data.
TResultTexts MachineTexts(const TStatistics& statistics, bool hex) {
    if (hex) return FormatResults(statistics, [](auto value) { return HexText(value); });
    return FormatResults(statistics, [](auto value) { return ShortestText(value); });
}

// A JSON value for one of those texts: a number where the text is one, else
// a string (inf, -inf, nan, hexadecimal), and null where there is no value.
std::string JsonValue(const std::string& text, bool hex) {
    if (text.empty()) return "null";
    const bool number = !hex && text != "inf" && text != "-inf" && text != "nan";
    return number ? text : JsonString(text);
}

}  // namespace

TFileReport ReportOnFile(const std::string& name) {
    TFileReport report;
    report.Name = name;
    TDataFile file = name == "-" ? TDataFile::StandardInput() : TDataFile(name, false);
    if (!file.IsOpen()) {
        report.OpenError = file.Error();
        return report;
    }
    // The run closes its file: a regular file is kept open a second time to
    // place a bad datum afterwards, so the run itself counts no lines.
    TDataFile again = file.IsRegular() ? file.Duplicate() : TDataFile();
    report.Outcome = RunStatistics(std::move(file));
    if (report.Outcome.Kind == roBadDatum && again.IsOpen()) {
        try {
            LocateByReadingAgain(again, report.Outcome.BadPlace);
        } catch (const std::bad_alloc&) {
            // No memory for the second reading: the datum without its line.
        }
    }
    return report;
}

int ExitStatusOf(const TFileReport& report) {
    if (!Failed(report)) return 0;
    return EndedAtBadDatum(report) ? 1 : 2;
}

namespace {

// A file saved by Windows' Notepad may begin with a byte-order mark, which
// makes its first datum unreadable: a second line says so.
std::string ByteOrderMarkHint(const std::string& shown, const TDatumPlace& place) {
    if (place.Offset != 0) return "";
    const std::string_view text = place.Text;
    if (text.starts_with("\xEF\xBB\xBF")) {
        return "shulan-stats: " + shown +
               ": the file begins with a UTF-8 byte-order mark; save it as UTF-8 without one\n";
    }
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        return "shulan-stats: " + shown +
               ": the file is UTF-16 (it begins with a UTF-16 byte-order mark); save it as plain "
               "text (UTF-8)\n";
    }
    return "";
}

// FILE:LINE:COLUMN: 第N个数据有问题! DATUM, and the byte-order mark's line.
std::string BadDatumLines(const std::string& shown, const TDatumPlace& place,
                          std::int64_t position) {
    std::string line = shown;
    if (place.Line != 0)
        line += ":" + std::to_string(place.Line) + ":" + std::to_string(place.Column);
    line += ": " + BadDatumMessage(position);
    if (!place.Text.empty()) line += " " + VisibleBytes(place.Text);
    return line + "\n" + ByteOrderMarkHint(shown, place);
}

}  // namespace

std::string TroubleLine(const TFileReport& report) {
    if (!Failed(report)) return "";
    const std::string shown = ShownName(report.Name);
    if (!EndedAtBadDatum(report))
        return "shulan-stats: " + shown + ": " + SystemMessage(report) + "\n";
    return BadDatumLines(shown, report.Outcome.BadPlace, report.Outcome.BadPosition);
}

TFileCheck CheckFile(const std::string& name, const std::function<bool(std::string_view)>& write) {
    TFileCheck check;
    TDataFile file = name == "-" ? TDataFile::StandardInput() : TDataFile(name, false);
    if (!file.IsOpen()) {
        check.Error = file.Error();
        return check;
    }
    TDataReader reader = TDataReader::OfFileCountingLines(std::move(file));
    const std::string shown = ShownName(name);
    // Values are read in batches, as a run reads them, and dropped: only
    // their count is wanted, for the positions.
    std::int64_t position = 0;
    double values[256];
    for (;;) {
        const TDataReader::TValues read = reader.NextValues(values, std::size(values));
        position += static_cast<std::int64_t>(read.Count);
        if (read.Stop == rrValue) continue;
        if (read.Stop != rrBad) {
            if (read.Stop == rrFailed) check.Error = reader.ReadError();
            return check;
        }
        ++position;
        ++check.BadData;
        if (!write(BadDatumLines(shown, reader.BadPlace(), position))) {
            check.WriteFailed = true;
            return check;
        }
        if (!reader.SkipBadDatum()) return check;
    }
}

int ExitStatusOf(const TFileCheck& check) {
    if (check.Error != 0) return 2;
    return check.BadData != 0 ? 1 : 0;
}

std::string TroubleLine(const std::string& name, const TFileCheck& check) {
    if (check.Error == 0) return "";
    return "shulan-stats: " + ShownName(name) + ": " + system_calls::ErrorText(check.Error) + "\n";
}

TResultWriter::TResultWriter(TFormat format, bool hex, bool severalFiles, char separator)
    : format_(format), hex_(hex), severalFiles_(severalFiles), separator_(separator) {}

std::string TResultWriter::Start() const {
    return format_ == TFormat::Tsv ? "file\ttotal\tmean\tmaximum\tminimum\tcount\terror\n" : "";
}

std::string TResultWriter::Report(const TFileReport& report) {
    switch (format_) {
        case TFormat::Tsv:
            return TsvRow(report);
        case TFormat::Json:
            return JsonLine(report);
        case TFormat::Plain:
            break;
    }
    return Plain(report);
}

std::string TResultWriter::Plain(const TFileReport& report) {
    if (Failed(report)) return "";
    std::string out;
    if (severalFiles_) {
        out = (wroteFiguresBefore_ ? "\n==> " : "==> ") + ShownName(report.Name) + " <==\n";
        wroteFiguresBefore_ = true;
    }
    const TStatistics& statistics = report.Outcome.Statistics;
    return out + (hex_ ? HexResultLines(statistics) : ResultLines(statistics, separator_));
}

std::string TResultWriter::TsvRow(const TFileReport& report) const {
    std::string row = TsvField(report.Name);
    if (!Failed(report)) {
        const TResultTexts texts = MachineTexts(report.Outcome.Statistics, hex_);
        for (const std::string* text :
             {&texts.Total, &texts.Mean, &texts.Maximum, &texts.Minimum, &texts.Count})
            row += "\t" + *text;
        return row + "\t\n";
    }
    std::string error;
    if (EndedAtBadDatum(report)) {
        const TDatumPlace& place = report.Outcome.BadPlace;
        error = "bad datum: position " + std::to_string(report.Outcome.BadPosition);
        if (place.Line != 0)
            error +=
                ", line " + std::to_string(place.Line) + ", column " + std::to_string(place.Column);
    } else {
        error = TsvField(SystemMessage(report));
    }
    return row + "\t\t\t\t\t\t" + error + "\n";
}

std::string TResultWriter::JsonLine(const TFileReport& report) const {
    std::string line = "{\"file\":" + JsonString(report.Name);
    if (!Failed(report)) {
        const TResultTexts texts = MachineTexts(report.Outcome.Statistics, hex_);
        line += ",\"total\":" + JsonValue(texts.Total, hex_) +
                ",\"mean\":" + JsonValue(texts.Mean, hex_) +
                ",\"maximum\":" + JsonValue(texts.Maximum, hex_) +
                ",\"minimum\":" + JsonValue(texts.Minimum, hex_) + ",\"count\":" + texts.Count;
    } else if (EndedAtBadDatum(report)) {
        const TDatumPlace& place = report.Outcome.BadPlace;
        const auto counted = [&](std::uint64_t n) {
            return place.Line == 0 ? std::string("null") : std::to_string(n);
        };
        line +=
            ",\"error\":\"bad datum\",\"position\":" + std::to_string(report.Outcome.BadPosition) +
            ",\"line\":" + counted(place.Line) + ",\"column\":" + counted(place.Column) +
            ",\"datum\":" + JsonString(place.Text);
    } else {
        line += ",\"error\":" + JsonString(SystemMessage(report));
    }
    return line + "}\n";
}
