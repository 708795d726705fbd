#pragma once

// Floating-point control settings that a host program may leave in force when it calls the
// core, set on the calling thread by the tests, and read back to see that the core gave them
// back. x87 precision and exception masks are set where the unit exists (x86 with GCC or
// Clang); the rounding mode everywhere.

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace numtools::rtl::testing {

struct FloatingState {
    const char* name;
    int rounding;          // FE_TONEAREST, FE_UPWARD, ...
    int x87Precision = 64; // significand bits: 64, 53 or 24
    bool trapsOn = false;  // invalid operation, division by zero and overflow unmasked
};

// What a host sees of its own settings: the rounding mode and, on x86, the x87 control word and
// MXCSR's control bits (its sticky flags aside).
struct ControlSettings {
    int rounding = 0;
    std::uint32_t x87 = 0;
    std::uint32_t mxcsr = 0;

    bool operator==(const ControlSettings&) const = default;
};

// The states worth testing on this machine; the first is the program's own.
[[nodiscard]] std::vector<FloatingState> HostStates();

[[nodiscard]] ControlSettings CurrentControls();

struct HostOutcome {
    ControlSettings set;   // in force when the work began
    ControlSettings after; // in force when it ended
};

// Runs work under state on this thread, or on a new one (a new thread of Windows x64 starts at
// 53-bit precision whatever the first one has, so the test sets the precision itself there),
// then puts the program's own settings back.
HostOutcome RunUnder(const FloatingState& state, bool newThread, const std::function<void()>& work);

std::ostream& operator<<(std::ostream& out, const ControlSettings& settings);

} // namespace numtools::rtl::testing
