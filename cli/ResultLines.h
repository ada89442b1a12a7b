#pragma once

#include <string>

#include "Statistics.h"

// The five result lines of a finished run, in the window's order, each a label,
// a tab and the text, ending in a line feed:
//   总值\t<total>  均值\t<mean>  最大\t<maximum>  最小\t<minimum>  个数\t<count>
// The texts are those of the result boxes, with `separator` as the decimal
// separator. With Count 0 the mean, maximum and minimum lines hold only their
// label and the tab, as the boxes stay empty.
std::string ResultLines(const TStatistics& statistics, char separator);

// The same lines with every bit of each result visible (HexText): total,
// maximum and minimum as C99 hexadecimal literals of the double, the mean as
// one of the exact 80-bit value; infinities and not-a-number as inf, -inf and
// nan.
std::string HexResultLines(const TStatistics& statistics);
