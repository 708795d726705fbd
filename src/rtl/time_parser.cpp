/*
 * StrToTime and TryStrToTime offer one conversion in two forms: the first turns the second's empty
 * result into an EConvertError quoting the text.
 */
#include "time_parser.h"

#include "exception.h"

namespace rtl {

std::optional<TimeOfDay> TryStrToTime(std::string_view, const RegionalSettings&) {
    return std::nullopt;
}

TimeOfDay StrToTime(std::string_view text, const RegionalSettings& settings) {
    if (auto time = TryStrToTime(text, settings))
        return *time;
    throw EConvertError("'" + std::string(text) + "' n'est pas une heure correcte");
}

} // namespace rtl
