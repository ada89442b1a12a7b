/*
 * Turns a run's statistics into five lines of label, tab and text. Both public functions first
 * obtain the five texts, one in the form of the result boxes and the other in hexadecimal, and
 * then share Lines, so the labels and their order cannot differ between the two.
 */
#include "ResultLines.h"

#include "MachineText.h"
#include "ResultTexts.h"

namespace {

struct Labels {
    static constexpr const char* Total = "总值";
    static constexpr const char* Mean = "均值";
    static constexpr const char* Maximum = "最大";
    static constexpr const char* Minimum = "最小";
    static constexpr const char* Count = "个数";
};

void AppendLine(std::string& out, const char* label, const std::string& text) {
    out += label;
    out += '\t';
    out += text;
    out += '\n';
}

std::string Lines(const TResultTexts& texts) {
    std::string out;
    AppendLine(out, Labels::Total, texts.Total);
    AppendLine(out, Labels::Mean, texts.Mean);
    AppendLine(out, Labels::Maximum, texts.Maximum);
    AppendLine(out, Labels::Minimum, texts.Minimum);
    AppendLine(out, Labels::Count, texts.Count);
    return out;
}

}  // namespace

std::string ResultLines(const TStatistics& statistics, char separator) {
    return Lines(ResultTexts(statistics, separator));
}

std::string HexResultLines(const TStatistics& statistics) {
    // The lambda is generic so that each value reaches HexText in the type FormatResults passes,
    // with no narrowing on the way.
    return Lines(FormatResults(statistics, [](auto value) { return HexText(value); }));
}
