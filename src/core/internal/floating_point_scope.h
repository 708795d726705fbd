#pragma once

// The floating-point control settings that the core's results are worked out under, whatever
// its caller left in force: round to nearest, the x87 unit at 64-bit precision, every exception
// masked, and SSE neither flushing subnormals to zero nor reading them as zero. A price or a
// shown digit must not change because a host program, or a graphics or audio library it
// loaded, set another rounding mode or 53-bit x87 precision for its own needs, or because a new
// thread of Windows x64 starts at 53 bits. Every piece of the core that computes with floating
// point holds one of these while it does, named by the type that it computes with:
// FloatingPointScope<double> for doubles and long double, FloatingPointScope<long double> for
// long double alone, FloatingPointScope<Extended> for extended numbers, whichever type they are.
//
// Only the control registers that the work uses are saved and given back: the x87 control word
// for long double, MXCSR too for SSE's doubles, and nothing for SoftExtended, which computes with
// integers. Reading a register costs a few cycles, where a whole fegetenv/fesetenv would cost
// several times a formatted price. The status flags are left as the work leaves them, except
// that the x87 unit's are cleared before a caller's unmasked exception comes back into force:
// the unit would otherwise raise a flag of the core's own work at the caller's next instruction.

#include "numtools/rtl/soft_extended.h"

#include <type_traits>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define TARVELLE_X86_CONTROL_REGISTERS 1
#include <cstdint>
#else
#define TARVELLE_X86_CONTROL_REGISTERS 0
#include <cfenv>
#endif

namespace numtools::rtl::detail {

template <typename Arithmetic> class FloatingPointScope {
    static_assert(std::is_same_v<Arithmetic, double> || std::is_same_v<Arithmetic, long double>);

public:
    FloatingPointScope() noexcept {
#if TARVELLE_X86_CONTROL_REGISTERS
        asm volatile("fnstcw %0" : "=m"(x87_));
        if (x87_ != kX87) {
            const std::uint16_t wanted = kX87;
            asm volatile("fldcw %0" : : "m"(wanted) : "memory");
        }
#ifdef __SSE2_MATH__
        if constexpr (kDoubles) {
            asm volatile("stmxcsr %0" : "=m"(mxcsr_));
            const std::uint32_t wanted = (mxcsr_ & kMxcsrFlags) | kMxcsr;
            if (mxcsr_ != wanted)
                asm volatile("ldmxcsr %0" : : "m"(wanted) : "memory");
        }
#endif
#else
        if (rounding_ != FE_TONEAREST)
            std::fesetround(FE_TONEAREST);
#endif
    }

    ~FloatingPointScope() {
#if TARVELLE_X86_CONTROL_REGISTERS
        if (x87_ != kX87) {
            if ((x87_ & kX87Masks) != kX87Masks)
                asm volatile("fnclex" : : : "memory");
            asm volatile("fldcw %0" : : "m"(x87_) : "memory");
        }
#ifdef __SSE2_MATH__
        if constexpr (kDoubles) {
            if ((mxcsr_ & ~kMxcsrFlags) != kMxcsr)
                asm volatile("ldmxcsr %0" : : "m"(mxcsr_) : "memory");
        }
#endif
#else
        if (rounding_ != FE_TONEAREST)
            std::fesetround(rounding_);
#endif
    }

    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

    // The work's operand or result, tied to the scope's own instructions. The compiler takes
    // arithmetic and the C library's rounding for pure functions of their operands, free to move
    // across the register writes (it moved nearbyintl in front of them); an operand passed
    // through here is only known after the settings are in force, a result is known before they
    // are given back. Work that reads its operands from memory and writes its results there
    // needs none of it: the writes clobber memory.
    template <typename Value> static Value Ordered(Value value) noexcept {
#if TARVELLE_X86_CONTROL_REGISTERS
        if constexpr (std::is_integral_v<Value>)
            asm volatile("" : "+r"(value));
        else if constexpr (std::is_same_v<Value, long double>)
            asm volatile("" : "+t"(value));
        else
            asm volatile("" : "+m"(value));
#elif defined(__GNUC__)
        asm volatile("" : "+m"(value));
#endif
        return value;
    }

private:
    static constexpr bool kDoubles = std::is_same_v<Arithmetic, double>;
#if TARVELLE_X86_CONTROL_REGISTERS
    // Every exception masked, 64-bit precision, round to nearest.
    static constexpr std::uint16_t kX87 = 0x037F;
    static constexpr std::uint16_t kX87Masks = 0x003F;
    // Every exception masked, round to nearest, no flush to zero, no denormals read as zero.
    static constexpr std::uint32_t kMxcsr = 0x1F80;
    static constexpr std::uint32_t kMxcsrFlags = 0x003F;

    std::uint16_t x87_;
    std::uint32_t mxcsr_ = 0;
#else
    int rounding_ = std::fegetround();
#endif
};

// SoftExtended computes with integers alone: nothing to set.
template <> class FloatingPointScope<SoftExtended> {
public:
    FloatingPointScope() noexcept {}
    ~FloatingPointScope() {}
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

    template <typename Value> static Value Ordered(Value value) noexcept { return value; }
};

} // namespace numtools::rtl::detail
