// The five texts of a finished run, shared by the window and the command line.
#pragma once

#include <cstdint>
#include <string>

#include "CountToText.h"
#include "RealToText.h"
#include "Statistics.h"

// The five texts that show a finished run, in the window's box order. With no
// data there is no mean, maximum or minimum, and their texts are empty; the
// total (0) and the count (0) still show.
//   3 -1 2, '.'  -> Total "4", Mean "1.33333333333333", Maximum "3", Minimum "-1",
//                   Count "3"
//   no data      -> Total "0", Mean "", Maximum "", Minimum "", Count "0"
struct TResultTexts {
    std::string Total;
    std::string Mean;
    std::string Maximum;
    std::string Minimum;
    std::string Count;
};

// The rule above with any text for the values: `realText` is called with the
// double Total, Maximum and Minimum and with the 80-bit Mean, each as its own
// type, so a format that shows every bit (hexadecimal) can tell them apart.
template <class RealText>
TResultTexts FormatResults(const TStatistics& statistics, RealText realText) {
    TResultTexts texts;
    texts.Total = realText(statistics.Total);
    texts.Count = CountToText(statistics.Count);
    if (statistics.Count == 0) return texts;
    texts.Mean = realText(statistics.Mean);
    texts.Maximum = realText(statistics.Maximum);
    texts.Minimum = realText(statistics.Minimum);
    return texts;
}

// The texts of the result boxes, with `separator` as the decimal separator.
inline TResultTexts ResultTexts(const TStatistics& statistics, char separator) {
    return FormatResults(statistics,
                         [separator](TExtended value) { return RealToText(value, separator); });
}

// What names an unreadable datum, by its 1-based position among the data:
//   1   -> "第1个数据有问题!"
//   12  -> "第12个数据有问题!"
// The exclamation mark is the ASCII one.
inline std::string BadDatumMessage(std::int64_t position) {
    return "第" + CountToText(position) + "个数据有问题!";
}
