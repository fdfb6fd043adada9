#pragma once
// The two ways numberValue (numbers.h) reads a text. Month files are made
// of plain decimal texts such as « 1234.56 », «-327.63 » or « 1.234568E+07 »;
// those are read by a short path without building any string, and every
// other text by the general rule. Both give the same single-precision value
// for every text the short path accepts. Callers use numberValue; these two
// are apart so that they can be compared.

#include <optional>
#include <string_view>

namespace gestiva {

// The value of a plain decimal text, or nothing when the text is not one:
// blanks, an optional sign, digits with at most one point, an optional
// exponent ("E" or "D", either case, an optional sign and one to three
// digits), blanks, and nothing else; at most 16,777,216 as the whole of its
// digits read as one number, and a power of ten, counting the point and the
// exponent, from 10^-10 to 10^10. The value is that of one rounded
// single-precision division or multiplication of two exact operands, so it
// is the nearest single-precision value, as the general rule gives.
std::optional<float> plainDecimalValue(std::string_view text);

// The same reading from `from` on, for a text whose end the caller finds:
// it stops at the first character that cannot continue a plain decimal
// text, after the blanks that follow the number, and on success moves
// `from` there. Nothing (and `from` unmoved) when what stands before that
// point is not a plain decimal text within the bounds above. The value
// stands for the whole text only when the caller's text ends there.
std::optional<float> readPlainDecimal(const char*& from, const char* end);

// numberValue by its general rule, for any text.
float numberValueByGeneralRule(std::string_view text);

}  // namespace gestiva
