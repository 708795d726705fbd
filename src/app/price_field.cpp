#include "app/price_field.h"

#include "rtl/regional_settings.h"
#include "rtl/time_parser.h"
#include "tariff/call_cost.h"

namespace app {

void ShowCallPrice(numtools::TCustomNumLabel& priceField, const QString& duration, bool offPeak) {
    const rtl::TimeOfDay time =
        rtl::StrToTime(duration.toStdString(), rtl::CurrentRegionalSettings());
    priceField.SetValue(tariff::CallPrice(time.milliseconds, offPeak));
}

} // namespace app
