// What one `Next` of the reader found.
#pragma once

// What one `TDataReader::Next` found.
//   rrValue  a datum was read; `Value` holds it (finite, an infinity or a signed
//            zero, never a NaN)
//   rrEnd    the data have ended; no datum was read
//   rrBad    the next datum cannot be read, or the file was not opened
//   rrFailed the system failed to read the file: the data did not end, they
//            could not be read on (a bad datum read before that is rrBad)
enum TReadKind { rrValue, rrEnd, rrBad, rrFailed };

struct TReadResult {
    TReadKind Kind;
    double Value;  // meaningful only for rrValue
};
