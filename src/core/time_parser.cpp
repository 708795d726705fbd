#include "numtools/rtl/time_parser.h"

#include "core/internal/case_folding.h"
#include "core/internal/floating_point_scope.h"
#include "numtools/rtl/exception.h"
#include "numtools/rtl/extended.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace numtools::rtl {
namespace {

enum class HalfDay { Morning, Afternoon };

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

constexpr char kColon = ':';

// Each number stops reading digits once its value reaches this: no field can be that large, so
// the digits left over refuse the text, and the value can never overflow.
constexpr int kNumberLimit = 1000;

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the text starts with the designator, as many bytes of it as the designator has, case
// ignored. A non-ASCII designator goes through Unicode case folding; an ASCII one cannot equal
// a non-ASCII head of the same byte length, so plain ASCII folding decides it.
bool StartsWithDesignator(std::string_view text, std::string_view designator) {
    if (designator.empty() || text.size() < designator.size())
        return false;
    const std::string_view head = text.substr(0, designator.size());
    if (IsAscii(designator))
        return std::equal(head.begin(), head.end(), designator.begin(),
                          [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    if (head == designator)
        return true;
    return detail::EqualFolded(head, designator);
}

// Reads the text once from left to right; nothing is ever read twice, so a reading costs time in
// proportion to the length.
class TimeScanner {
public:
    explicit TimeScanner(std::string_view text) : text_(text) {}

    void SkipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
    }

    // Blanks, then one or more digits.
    std::optional<int> TakeNumber() {
        SkipBlanks();
        if (!AtDigit())
            return std::nullopt;
        int value = 0;
        while (value < kNumberLimit && AtDigit())
            value = value * 10 + (text_[pos_++] - '0');
        return value;
    }

    // Blanks, then the separator and the number that must follow it. False refuses the text;
    // without the separator the value is left as it was.
    bool TakeSeparatedNumber(char separator, std::optional<int>& value) {
        SkipBlanks();
        if (pos_ == text_.size() || text_[pos_] != separator)
            return true;
        ++pos_;
        value = TakeNumber();
        return value.has_value();
    }

    // Blanks, then a designator: the regional one before the fixed one, morning before afternoon.
    std::optional<HalfDay> TakeDesignator(const RegionalSettings& settings) {
        SkipBlanks();
        const std::pair<std::string_view, HalfDay> designators[] = {
            {settings.timeAmString, HalfDay::Morning},
            {"AM", HalfDay::Morning},
            {settings.timePmString, HalfDay::Afternoon},
            {"PM", HalfDay::Afternoon},
        };
        for (const auto& [designator, halfDay] : designators) {
            if (StartsWithDesignator(text_.substr(pos_), designator)) {
                pos_ += designator.size();
                return halfDay;
            }
        }
        return std::nullopt;
    }

    bool AtEnd() const { return pos_ == text_.size(); }

private:
    bool AtDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }

    std::string_view text_;
    std::size_t pos_ = 0;
};

bool Within(const std::optional<int>& value, int last) {
    return !value || *value <= last;
}

// One reading of the whole text, with this character between the hours, minutes and seconds.
std::optional<TimeOfDay> ReadTime(std::string_view text, const RegionalSettings& settings,
                                  char timeSeparator) {
    TimeScanner scanner(text);
    std::optional<HalfDay> halfDay = scanner.TakeDesignator(settings);
    const std::optional<int> hours = scanner.TakeNumber();
    if (!hours)
        return std::nullopt;
    std::optional<int> minutes, seconds, milliseconds;
    if (!scanner.TakeSeparatedNumber(timeSeparator, minutes))
        return std::nullopt;
    if (minutes && !scanner.TakeSeparatedNumber(timeSeparator, seconds))
        return std::nullopt;
    if (!scanner.TakeSeparatedNumber(settings.decimalSeparator, milliseconds))
        return std::nullopt;
    if (!halfDay)
        halfDay = scanner.TakeDesignator(settings);
    scanner.SkipBlanks();
    if (!scanner.AtEnd())
        return std::nullopt;

    if (!Within(hours, 23) || !Within(minutes, 59) || !Within(seconds, 59) ||
        !Within(milliseconds, 999))
        return std::nullopt;
    std::int64_t hour = *hours;
    if (halfDay) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour %= 12;
        if (*halfDay == HalfDay::Afternoon)
            hour += 12;
    }

    TimeOfDay time;
    time.milliseconds = ((hour * 60 + minutes.value_or(0)) * 60 + seconds.value_or(0)) * 1000 +
                        milliseconds.value_or(0);
    // The quotient is rounded to extended precision first and only then to double: a direct
    // double division rounds differently for some counts (43039 ms among the first).
    time.dayFraction =
        static_cast<double>(Extended(time.milliseconds) / Extended(kMillisecondsPerDay));
    return time;
}

} // namespace

std::optional<TimeOfDay> TryStrToTime(std::string_view text, const RegionalSettings& settings) {
    const detail::FloatingPointScope<Extended> scope;
    if (auto time = ReadTime(text, settings, settings.timeSeparator))
        return time;
    // Clocks, keyboards and habit write times with a colon: where the regional separator is
    // another character (a full stop in Finnish or Danish) a colon reads too, in place of it, so
    // that "01:30" and the window's own "00:00:00" are durations there. The regional reading comes
    // first, so no text changes its value; one separator serves a whole text ("1.30:00" stays
    // refused); and where the colon is the decimal separator it keeps that meaning alone.
    if (settings.timeSeparator == kColon || settings.decimalSeparator == kColon)
        return std::nullopt;
    return ReadTime(text, settings, kColon);
}

TimeOfDay StrToTime(std::string_view text, const RegionalSettings& settings) {
    if (auto time = TryStrToTime(text, settings))
        return *time;
    throw EConvertError("'" + std::string(text) + "' n'est pas une heure correcte");
}

} // namespace numtools::rtl
