#pragma once

// What one `TDataReader::Next` found.
//   rrValue  a datum was read; `Value` holds it (finite, an infinity or a signed
//            zero, never a NaN)
//   rrEnd    the data have ended; no datum was read
//   rrBad    the next datum cannot be read, or the file was not opened
enum TReadKind { rrValue, rrEnd, rrBad };

struct TReadResult {
    TReadKind Kind;
    double Value;  // meaningful only for rrValue
};
