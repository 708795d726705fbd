#include "app/price_field.h"

#include "numtools/rtl/regional_settings.h"
#include "numtools/rtl/time_parser.h"
#include "tariff/call_cost.h"

namespace app {

void ShowCallPrice(numtools::TCustomNumLabel& priceField, const QString& startTime,
                   const QString& duration, bool offPeak) {
    const numtools::rtl::RegionalSettings& settings = numtools::rtl::CurrentRegionalSettings();
    // The indicator classes a start time that is no time by the byte order of its text, which
    // is feedback while typing but no rate to charge: such a start time is refused like a
    // duration. It comes first, as the window reads from the start time down to the duration.
    numtools::rtl::StrToTime(startTime.toStdString(), settings);
    const numtools::rtl::TimeOfDay time =
        numtools::rtl::StrToTime(duration.toStdString(), settings);
    priceField.SetValue(tariff::CallPrice(time.milliseconds, offPeak));
}

} // namespace app
