// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact comparison of single-precision figures. Where the arithmetic is
// exact (sums, and products and quotients rounded once) a figure is one
// float and no other: its neighbour, one unit in the last place away, is
// a fault. A failure shows both values in their long form, nine
// significant digits, which tells any two floats apart.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace gestiva::test {

inline std::string longForm(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace gestiva::test

#define EXPECT_SAME_FLOAT(actual, expected)                                                              \
    EXPECT_EQ(actual, expected) << "long form: " << ::gestiva::test::longForm(actual) << " against the " \
                                << ::gestiva::test::longForm(expected) << " expected"
