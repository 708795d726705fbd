#pragma once

// The numeric display controls: the right-aligned edit and the numeric label.
#include "custom_num_label.h"
#include "custom_str_edit.h"
#include "num_label.h"
