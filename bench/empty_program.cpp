// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up yardstick: a C++ program linked with the standard library
// alone that writes one line and ends.
#include <iostream>

int main() {
    std::cout << "Anno (3 cifre) > " << std::endl;
    return 0;
}
