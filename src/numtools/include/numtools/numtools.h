#pragma once

// The numeric display controls: the edit that stays quick with long texts, the right-aligned
// edit, the numeric label and the filter that reduces a text to a number.
#include "numtools/custom_edit.h"
#include "numtools/custom_num_label.h"
#include "numtools/custom_str_edit.h"
#include "numtools/num_label.h"
#include "numtools/strip_to_number.h"
