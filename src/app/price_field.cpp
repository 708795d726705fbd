#include "app/price_field.h"

#include "app/call_cost.h"
#include "rtl/regional_settings.h"
#include "rtl/time_parser.h"

namespace app {

void ShowCallPrice(numtools::TCustomNumLabel& priceField, const QString& duration, bool offPeak) {
    const rtl::TimeOfDay time =
        rtl::StrToTime(duration.toStdString(), rtl::CurrentRegionalSettings());
    priceField.SetValue(CallPrice(time.milliseconds, offPeak));
}

} // namespace app
