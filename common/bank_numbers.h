// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bank program's ways of writing numbers beyond the shared long number
// form and pictures (common/numbers.h): the form without its trailing
// blank, a number in k characters, and the long form of a value kept at
// double precision.

#include <string>

#include "common/numbers.h"

namespace gestiva {

// The long number form less its trailing blank.
std::string longNumberBare(float value);

// The last `width` characters of width - 1 blanks followed by the bare long
// number form: 5 in three characters is "  5", 12 in two is "12".
std::string inChars(float value, int width);

// A value formed in double stored in single precision: rounded to the
// nearest float. Beyond the single range it is the overflow failure (6).
float toSingle(double value);

}  // namespace gestiva
