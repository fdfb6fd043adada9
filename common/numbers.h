// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as the suite reads and writes them: the numeric value of a text,
// the plain number form, number pictures, the bank's long number form and
// the rounding of a single-precision value to a whole number.

#include <string>
#include <string_view>

#include "platform/run_error.h"

namespace gestiva {

// A value worked out to be stored (a sum, a balance, a percentage): the
// value itself while it is a finite single-precision number. Throws
// RunError err::NumberOverflow (6) when it left the single range (an
// infinity, or not a number), as a typed number beyond it does.
float storedValue(float value);

// True for the texts the number forms give a value that is not finite
// (« INF », «-INF », « NAN »), blanks around them ignored. numberValue
// reads them as 0; a reader of stored data takes them for damage.
bool isNonFiniteText(std::string_view text);

// The whole number nearest to `value`, a value exactly halfway going to the
// even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0). A value beyond the range of
// long long is held at the nearest end of that range; a NaN gives 0. Every
// slot, code and count taken from a stored float goes through this.
long long roundWhole(float value);

// The numeric value of a text. Blanks anywhere in the text are ignored; then
// an optional sign, digits with at most one decimal point (the point is the
// decimal separator) and an optional exponent ("E" or "D", either case,
// with an optional sign and digits) are read as far as they go; the first
// other character ends the number. A text with no digits at its start
// gives 0. The result is the single-precision value nearest to the decimal
// number read. «12.50» -> 12.5, «-30» -> -30, «12/3» -> 12, «1 5» -> 15,
// «1,5» -> 1, « 12.5 euro» -> 12.5, «abc» and «» -> 0, «-.5» -> -0.5,
// «1.5E+03» -> 1500.
// Throws RunError err::NumberOverflow (6) when the number lies beyond the
// single-precision range; a number too small for it gives 0.
float numberValue(std::string_view text);

// The plain number form: "-" for a negative value or a blank otherwise, the
// value rounded to 7 significant digits (halves to even), trailing zeros of
// the fraction dropped, no point for a whole number, no "0" before the
// point of a value below 1, then one blank.
// 300 -> « 300 », -12.5 -> «-12.5 », 0 -> « 0 », -0.5 -> «-.5 »,
// 1234567 -> « 1234567 ».
// Magnitudes of 10,000,000 and more, and magnitudes below 0.01, are written
// as a mantissa of up to 7 significant digits, "E", the exponent's sign and
// at least two exponent digits: 12345678 -> « 1.234568E+07 »,
// 0.001 -> « 1E-03 », 0.00125 -> « 1.25E-03 ». (The test is made after the
// rounding: 0.009999999 is « .01 ».) Negative zero is « 0 ». An infinite
// value is « INF » or «-INF », a NaN « NAN »; numberValue reads these back
// as 0.
std::string plainNumber(float value);
// The same form for whole numbers held as integers (operation numbers,
// error numbers, counters): the sign position, every digit, one blank.
// 53 -> « 53 », -7 -> «-7 ».
std::string plainNumber(int value);
std::string plainNumber(long long value);

// Writes `value` with a number picture, a text of "#", ",", "." and "+":
// - the picture's length is the width of the field; the number is
//   right-aligned in it, blanks on its left;
// - "#" is a digit position; the "#" after the "." give the number of
//   decimals; the value is rounded to that many decimals (to a whole number
//   without a point), halves to even;
// - a "," before the point (anywhere, without a point) makes the whole part
//   be written with a comma between groups of three digits and counts as
//   one more digit position;
// - a "+" at the start writes "+" or "-" just before the first digit in a
//   position of its own; without it a "-" takes one of the digit positions;
// - a value below 1 gets "0" before the point when there is a digit
//   position left for it;
// - a number that does not fit is written whole, as wide as it needs (with
//   the picture's decimals, commas and sign), after "%".
// A value that rounds to zero is written without a minus sign. An
// infinite or NaN value is written "%" followed by its plain number form
// without blanks ("%INF").
// Examples: ("#########,.##", 1234.5) -> «     1,234.50»;
// ("###.##", 1000) -> «%1000.00»; ("+######,##", 12345.6) -> «   +12,346»;
// ("##", 123) -> «%123».
std::string formatPicture(std::string_view picture, float value);

// The bank program's long number form: a blank for zero and positive values
// or "-" for negative ones, the number, one blank. A whole number below
// 10^16 in magnitude is written with all its digits. Any other value is
// rounded to 16 significant digits, halves to even, and written with "."
// as decimal point, no "0" before the point, trailing zeros after the
// point dropped (the point too when nothing follows). When that would need
// more than 16 digits after the point (a non-whole value below 0.1) or
// more than 16 before it, it is written as its first digit, ".", its other
// significant digits without trailing zeros, then "E-" or "E+" and a
// three-digit exponent. 30 -> « 30 », -2.5 -> «-2.5 »,
// 5.3f -> « 5.300000190734863 », 0.1f -> « .1000000014901161 »,
// 0.001f -> « 1.000000047497451E-003 », 1e17f -> « 9.999999843067494E+016 ».
// Infinite and NaN values as in plainNumber.
std::string longNumber(float value);

// The same form for a value that was never rounded to single precision (a
// difference printed as it was formed).
std::string longNumberOfDouble(double value);

}  // namespace gestiva
