// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace gestiva {

// Answers with the fixed moment or the host's local time, turns such a moment into text, and
// separately counts elapsed seconds.
DateTime Clock::now() const {
    if (fixed_) return *fixed_;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return DateTime{};
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

double Clock::seconds() const {
    // Steady, so setting the system time cannot make a difference of two calls jump; a fixed
    // moment does not stop it.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string dateText(const DateTime& t) {
    char text[48];
    // Widths are minimums; even three 11-character ints fit in 48 bytes.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month, t.day, t.year);
    return text;
}

std::string timeText(const DateTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

}  // namespace gestiva
