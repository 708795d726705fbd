// The time-of-day parser on any bytes, under regional settings chosen by the first byte: it
// accepts exactly the texts that the reference reading accepts, with the same millisecond count
// and its day fraction, and StrToTime refuses the others with the text in its message.
#include "duration_reference.h"
#include "fuzz_input.h"
#include "property.h"

#include "numtools/rtl/exception.h"
#include "numtools/rtl/time_parser.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

namespace {

struct Designators {
    const char* morning;
    const char* afternoon;
};

// Besides the usual ones: separators that are letters of the designators, both separators
// alike, a colon as the decimal separator (the top bit of the choice), designators that are one
// letter, swapped, empty, beyond ASCII, or no valid UTF-8.
constexpr char kTimeSeparators[] = {':', '.', 'h', 'p'};
constexpr char kDecimalSeparators[] = {'.', ',', '?', 'a'};
constexpr Designators kDesignatorPairs[] = {
    {"am", "pm"},        {"a", "p"},       {"pm", "am"}, {"", ""},
    {"vorm.", "nachm."}, {"π.μ.", "μ.μ."}, {"é", "ü"},   {"\xC3", "\xFF\xFE"},
};

numtools::rtl::RegionalSettings SettingsFor(std::uint8_t choice) {
    numtools::rtl::RegionalSettings settings;
    settings.timeSeparator = kTimeSeparators[choice & 3];
    settings.decimalSeparator = (choice & 0x80) != 0 ? ':' : kDecimalSeparators[(choice >> 2) & 3];
    const Designators& designators = kDesignatorPairs[(choice >> 4) & 7];
    settings.timeAmString = designators.morning;
    settings.timePmString = designators.afternoon;
    return settings;
}

std::string Describe(std::string_view text, const numtools::rtl::RegionalSettings& settings) {
    return "text " + fuzz::Printable(text) + "\ntime separator " +
           fuzz::Printable({&settings.timeSeparator, 1}) + ", decimal separator " +
           fuzz::Printable({&settings.decimalSeparator, 1}) + ", designators " +
           fuzz::Printable(settings.timeAmString) + " " + fuzz::Printable(settings.timePmString);
}

std::string Result(const std::optional<std::int64_t>& milliseconds) {
    return milliseconds ? std::to_string(*milliseconds) + " ms" : std::string("refused");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const numtools::rtl::RegionalSettings settings = SettingsFor(input.Byte());
    const std::string_view text = input.Rest();

    const std::optional<numtools::rtl::TimeOfDay> parsed =
        numtools::rtl::TryStrToTime(text, settings);
    const std::optional<std::int64_t> expected = fuzz::ReferenceDuration(text, settings);
    const std::optional<std::int64_t> milliseconds =
        parsed ? std::optional(parsed->milliseconds) : std::nullopt;
    fuzz::Require(milliseconds == expected, "parser and reference reading agree", [&] {
        return Describe(text, settings) + "\nparser " + Result(milliseconds) + ", reference " +
               Result(expected);
    });
    if (parsed) {
        const auto fraction =
            static_cast<double>(static_cast<long double>(*expected) / 86400000.0L);
        fuzz::Require(std::bit_cast<std::uint64_t>(parsed->dayFraction) ==
                          std::bit_cast<std::uint64_t>(fraction),
                      "the day fraction is the count over 86400000, rounded once", [&] {
                          return Describe(text, settings) + "\nfraction " +
                                 std::to_string(parsed->dayFraction);
                      });
    }

    const std::string message = "'" + std::string(text) + "' n'est pas une heure correcte";
    try {
        const numtools::rtl::TimeOfDay time = numtools::rtl::StrToTime(text, settings);
        fuzz::Require(parsed && time == *parsed, "StrToTime gives what TryStrToTime gives",
                      [&] { return Describe(text, settings); });
    } catch (const numtools::rtl::EConvertError& error) {
        fuzz::Require(!parsed && error.Message() == message,
                      "StrToTime refuses what TryStrToTime refuses, quoting the text", [&] {
                          return Describe(text, settings) + "\nmessage " +
                                 fuzz::Printable(error.Message());
                      });
    }
    return 0;
}
