#pragma once

// The host states of floating_state.h as GoogleTest's parameters: each state, on the calling
// thread and on a new one.

#include "floating_state.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace numtools::rtl::testing {

inline void PrintTo(const FloatingState& state, std::ostream* out) {
    *out << state.name;
}

// A row of the host tables: the state, and whether the work runs on a new thread.
using HostCase = std::tuple<FloatingState, bool>;

[[nodiscard]] inline auto HostCases() {
    return ::testing::Combine(::testing::ValuesIn(HostStates()), ::testing::Bool());
}

[[nodiscard]] inline std::string HostCaseName(const ::testing::TestParamInfo<HostCase>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) ? "_NewThread" : "_SameThread");
}

} // namespace numtools::rtl::testing
