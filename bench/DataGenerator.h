#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// Deterministic data files for measuring the engine, in two kinds:
//   typical  what users keep: 1-4 integer digits, 0-4 fraction digits, about a
//            fifth negative, one number in 200 with an exponent of at most 6,
//            4-12 numbers to a line ("-12.5 3 0.75 4096.125 1.5e-3 ...")
//                                                          about 7.7 bytes a number
//   long     doubles as a program dumps them, 17 significant digits, one to a
//            line, a third in exponent form ("-0.0012345678901234567",
//            "4.5035996273704961e+19")                     about 21 bytes a number
// Every number is plain decimal with an optional minus sign, an optional point
// and an optional exponent, so that line-oriented tools read the same values.
// The same seed gives the same bytes on every machine: the generator uses its
// own random source and mapping, not the standard library's distributions.
enum class TDataKind { Typical, Long };

struct TDataRequest {
    TDataKind Kind = TDataKind::Typical;
    std::uint64_t Count = 0;  // numbers to write
    std::uint64_t Seed = 1;
    // One number to a line (for tools that read one column); the numbers are
    // the same as with the kind's own layout.
    bool OnePerLine = false;
};

// Receives the text in chunks of about a megabyte, in order.
using TChunkSink = std::function<void(std::string_view chunk)>;

void GenerateData(const TDataRequest& request, const TChunkSink& sink);

// "typical" / "long"; false for any other name.
bool ParseDataKind(std::string_view name, TDataKind& kind);
