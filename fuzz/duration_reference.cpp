#include "duration_reference.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <utility>

namespace fuzz {
namespace {

using Rest = std::string_view;

Rest Blanks(Rest rest) {
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    return rest;
}

// Whole, valid UTF-8 comes back unchanged from a trip through QString; anything else does not.
std::optional<QString> WholeUtf8(std::string_view bytes) {
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QByteArray back = text.toUtf8();
    if (std::string_view(back.constData(), static_cast<std::size_t>(back.size())) != bytes)
        return std::nullopt;
    return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a == b)
        return true;
    const std::optional<QString> x = WholeUtf8(a);
    const std::optional<QString> y = WholeUtf8(b);
    return x && y && x->toCaseFolded() == y->toCaseFolded();
}

struct Designator {
    bool afternoon = false;
    Rest rest;
};

std::optional<Designator> ReadDesignator(Rest rest,
                                         const numtools::rtl::RegionalSettings& settings) {
    rest = Blanks(rest);
    const std::pair<std::string_view, bool> words[] = {
        {settings.timeAmString, false},
        {"AM", false},
        {settings.timePmString, true},
        {"PM", true},
    };
    for (const auto& [word, afternoon] : words) {
        if (!word.empty() && rest.size() >= word.size() &&
            SameIgnoringCase(rest.substr(0, word.size()), word))
            return Designator{afternoon, rest.substr(word.size())};
    }
    return std::nullopt;
}

struct Number {
    int value = 0;
    Rest rest;
};

// Blanks and a run of digits. No field reaches 1000, and the parser leaves the digits after a
// value of 1000 unread, which refuses the text: so a run worth 1000 or more counts as no number.
std::optional<Number> ReadNumber(Rest rest) {
    rest = Blanks(rest);
    const std::size_t run = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (run == 0)
        return std::nullopt;
    const Rest digits = rest.substr(0, run);
    const Rest significant = digits.substr(std::min(digits.find_first_not_of('0'), run));
    if (significant.size() > 3)
        return std::nullopt;
    int value = 0;
    for (const char digit : significant)
        value = value * 10 + (digit - '0');
    return Number{value, rest.substr(run)};
}

// The text behind blanks and the separator, or nullopt when the separator is not there.
std::optional<Rest> ReadSeparator(Rest rest, char separator) {
    rest = Blanks(rest);
    if (rest.empty() || rest.front() != separator)
        return std::nullopt;
    return rest.substr(1);
}

// The whole text read with `separator` between the clock's fields.
std::optional<std::int64_t>
ReadWith(std::string_view text, const numtools::rtl::RegionalSettings& settings, char separator) {
    Rest rest = text;
    const std::optional<Designator> leading = ReadDesignator(rest, settings);
    if (leading)
        rest = leading->rest;

    int clock[3] = {}; // hours, minutes, seconds
    int fields = 0;
    const std::optional<Number> hours = ReadNumber(rest);
    if (!hours)
        return std::nullopt;
    clock[fields++] = hours->value;
    rest = hours->rest;
    // A separator once there must be followed by its number.
    for (; fields < 3; ++fields) {
        const std::optional<Rest> behind = ReadSeparator(rest, separator);
        if (!behind)
            break;
        const std::optional<Number> field = ReadNumber(*behind);
        if (!field)
            return std::nullopt;
        clock[fields] = field->value;
        rest = field->rest;
    }
    int milliseconds = 0;
    if (const std::optional<Rest> behind = ReadSeparator(rest, settings.decimalSeparator)) {
        const std::optional<Number> field = ReadNumber(*behind);
        if (!field)
            return std::nullopt;
        milliseconds = field->value;
        rest = field->rest;
    }

    std::optional<Designator> designator = leading;
    if (!leading) {
        designator = ReadDesignator(rest, settings);
        if (designator)
            rest = designator->rest;
    }
    if (!Blanks(rest).empty())
        return std::nullopt;

    int hour = clock[0];
    if (designator) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (designator->afternoon ? 12 : 0);
    }
    if (hour > 23 || clock[1] > 59 || clock[2] > 59)
        return std::nullopt;
    return ((hour * 60LL + clock[1]) * 60 + clock[2]) * 1000 + milliseconds;
}

} // namespace

std::optional<std::int64_t> ReferenceDuration(std::string_view text,
                                              const numtools::rtl::RegionalSettings& settings) {
    if (const std::optional<std::int64_t> regional =
            ReadWith(text, settings, settings.timeSeparator))
        return regional;
    // A colon stands in for another regional separator, unless it already means milliseconds.
    const bool colonFree = settings.timeSeparator != ':' && settings.decimalSeparator != ':';
    return colonFree ? ReadWith(text, settings, ':') : std::nullopt;
}

} // namespace fuzz
