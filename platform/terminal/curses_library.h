// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The curses library as the terminal front end uses it: the wide-character
// form, without the function-like macros that would clash with our own
// names (border, clear, ...). Included last, after our own headers.

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS
#include <curses.h>
