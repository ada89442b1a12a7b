// A result box's text of a real.
#pragma once

#include <string>

#include "ExtendedReal.h"

// The text of a result box: the value rounded to 15 significant digits (as
// ToDecimalForm rounds it), in fixed notation when it rounds to at least 0.0001
// and below 10^15, in scientific notation otherwise, with `separator` as the
// decimal separator. No grouping, no "+", no padded exponent, no trailing zero
// behind the separator. Never fails; at most 23 characters.
//   12.5, '.'                      -> "12.5"
//   12.5, ','                      -> "12,5"
//   -0.000123                      -> "-0.000123"
//   0.00001                        -> "1E-5"
//   999999999999999                -> "999999999999999"
//   999999999999999.5              -> "1E15"
//   1.5e300                        -> "1.5E300"
//   the smallest positive double   -> "4.94065645841247E-324"
//   2^-681                         -> "0.99671949510976E-205"   (estimate one too high)
//   +0, -0                         -> "0"
//   +infinity, -infinity           -> "INF", "-INF"
//   not-a-number, either sign      -> "NAN"
std::string RealToText(TExtended value, char separator);
