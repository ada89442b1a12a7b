#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ReadResult.h"

// A second, deliberately plain reading of the data file format, written
// straight from the rules and kept apart from the engine: it works on the
// whole file in memory, scans each datum with indices, and converts through
// the standard library. The reader fuzzer compares the engine with it and uses
// the byte positions of the data it finds.
//
// A datum is [+|-] digits [. digits] [(e|E) [+|-] digits], at least one digit
// before the exponent; white space separates data; Ctrl-Z ends the data; the
// value uses the first 17 significant digits, cut without rounding, with
// written exponents beyond +-340 deciding alone.

struct TReferenceDatum {
    std::size_t Begin;  // first byte of the datum
    std::size_t End;    // one past its last byte
    double Value;
    // The magnitude the value comes from: Digits x 10^Exponent, the first 17
    // significant digits after the cut (Digits 0 where rules other than
    // rounding decided the value).
    unsigned long long Digits;
    long long Exponent;
};

struct TReferenceScan {
    std::vector<TReferenceDatum> Data;
    TReadKind Last;            // rrEnd or rrBad: what follows the data
    std::size_t BadBegin = 0;  // for rrBad: the first byte of the datum that cannot be read
};

TReferenceScan ScanReference(std::string_view bytes);
