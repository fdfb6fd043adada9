// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Date and time of day.

#include <optional>
#include <string>

namespace gestiva {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    // A fixed clock always answers the same moment (scripted runs).
    explicit Clock(std::optional<DateTime> fixed = std::nullopt) : fixed_(fixed) {}
    DateTime now() const;
    // Seconds since an arbitrary start, for elapsed-time counters.
    double seconds() const;

private:
    std::optional<DateTime> fixed_;
};

// "MM-DD-YYYY", the date text of the machine.
std::string dateText(const DateTime& t);
// "HH:MM:SS", the time text of the machine.
std::string timeText(const DateTime& t);

}  // namespace gestiva
