#pragma once

#include "numtools/custom_num_label.h"

#include <QString>

namespace app {

// What a press of the compute button does once it has read the window: the typed duration
// parsed under the regional settings of the moment and its price at the given rate shown in
// the price field. The window's handler and the benchmarks of a press both come here, so that
// a change to the press moves the benchmark's figure. Throws rtl::EConvertError when the text
// is no time; the field then keeps what it showed.
void ShowCallPrice(numtools::TCustomNumLabel& priceField, const QString& duration, bool offPeak);

} // namespace app
