#pragma once

// The numeric display controls: the right-aligned edit, the numeric label and the filter
// that reduces a text to a number.
#include "custom_num_label.h"
#include "custom_str_edit.h"
#include "num_label.h"
#include "strip_to_number.h"
