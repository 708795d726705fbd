#pragma once

#include "numtools/custom_num_label.h"

#include <QString>

namespace app {

// What a press of the compute button does once it has read the window: the typed start time
// and duration parsed under the regional settings of the moment and the duration's price at the
// given rate shown in the price field. The window's handler and the benchmarks of a press both
// come here, so that a change to the press moves the benchmark's figure. Throws
// numtools::rtl::EConvertError naming the start time when it is no time, else naming the duration
// when that is none; the field then keeps what it showed.
void ShowCallPrice(numtools::TCustomNumLabel& priceField, const QString& startTime,
                   const QString& duration, bool offPeak);

} // namespace app
