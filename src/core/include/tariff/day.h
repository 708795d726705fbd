#pragma once

#include <optional>

namespace tariff {

// The days of the week in the order of the window's day group, Monday first: a day's value is
// the index of its item there. The one place that names them; the captions are the form's.
enum class Day { Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

// The day that an item of the day group shows; nothing when no item is selected (-1) or the
// index lies outside the week.
[[nodiscard]] constexpr std::optional<Day> DayOfItem(int itemIndex) {
    if (itemIndex < static_cast<int>(Day::Monday) || itemIndex > static_cast<int>(Day::Sunday))
        return std::nullopt;
    return static_cast<Day>(itemIndex);
}

// The index of the day group's item that shows the day.
[[nodiscard]] constexpr int ItemOf(Day day) {
    return static_cast<int>(day);
}

} // namespace tariff
