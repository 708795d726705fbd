/*
 * Runs a piece of work under a chosen floating-point state and reports the control settings just
 * before and just after it, so that a caller can see whether the work changed them. RunUnder goes
 * through Enter, a snapshot, the work, a second snapshot and Leave, all on one thread, because
 * these controls belong to the thread. On x86 with GNU extensions the x87 control word and MXCSR
 * are covered too; elsewhere only the rounding direction is.
 */
#include "floating_state.h"

#include <cfenv>
#include <thread>

namespace numtools::rtl::testing {
namespace {

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
constexpr bool kHasX87 = true;

std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}
void SetX87ControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word) : "memory");
}
std::uint32_t Mxcsr() {
    std::uint32_t word = 0;
    asm volatile("stmxcsr %0" : "=m"(word));
    return word;
}
void SetMxcsr(std::uint32_t word) {
    asm volatile("ldmxcsr %0" : : "m"(word) : "memory");
}

void Enter(const FloatingState& state) {
    // Comes before the two words are read, since both hold rounding bits and are written back
    // whole below.
    std::fesetround(state.rounding);
    constexpr std::uint16_t kPrecisionBits = 0x0300;
    const std::uint16_t precision = state.x87Precision == 24   ? 0x0000
                                    : state.x87Precision == 53 ? 0x0200
                                                               : kPrecisionBits;
    std::uint16_t word =
        static_cast<std::uint16_t>((X87ControlWord() & ~kPrecisionBits) | precision);
    std::uint32_t mxcsr = Mxcsr();
    if (state.trapsOn) {
        // The invalid-operation, division-by-zero and overflow masks, flags cleared first.
        std::feclearexcept(FE_ALL_EXCEPT);
        // The two masks name the same three exceptions, whose bits lie in different places in each
        // register. A flag still pending in the x87 unit would trap once unmasked.
        word = static_cast<std::uint16_t>(word & ~0x000D);
        mxcsr &= ~std::uint32_t{0x0680};
    }
    SetX87ControlWord(word);
    SetMxcsr(mxcsr);
}

// The program's own: every exception masked, 64-bit precision, round to nearest.
void Leave() {
    // Sets fixed values instead of what Enter found, so a caller's own unusual state does not
    // survive RunUnder on the same thread.
    std::feclearexcept(FE_ALL_EXCEPT);
    SetX87ControlWord(0x037F);
    SetMxcsr(0x1F80);
}
#else
constexpr bool kHasX87 = false;

void Enter(const FloatingState& state) {
    std::fesetround(state.rounding);
}
void Leave() {
    std::fesetround(FE_TONEAREST);
}
#endif

} // namespace

std::vector<FloatingState> HostStates() {
    std::vector<FloatingState> states = {
        {"ToNearest", FE_TONEAREST},
        {"Upward", FE_UPWARD},
        {"Downward", FE_DOWNWARD},
        {"TowardZero", FE_TOWARDZERO},
    };
    // These states need the x87 precision field or the exception masks, which the other Enter does
    // not set.
    if (kHasX87) {
        states.push_back({"Precision53", FE_TONEAREST, 53});
        states.push_back({"Precision24", FE_TONEAREST, 24});
        states.push_back({"Precision24Upward", FE_UPWARD, 24});
        states.push_back({"TrapsOn", FE_TONEAREST, 64, true});
    }
    return states;
}

ControlSettings CurrentControls() {
    ControlSettings settings;
    settings.rounding = std::fegetround();
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    settings.x87 = X87ControlWord();
    // The low six bits are sticky exception flags, not controls. Any inexact result would set one
    // and make the two snapshots differ.
    settings.mxcsr = Mxcsr() & ~std::uint32_t{0x003F};
#endif
    return settings;
}

HostOutcome RunUnder(const FloatingState& state, bool newThread,
                     const std::function<void()>& work) {
    HostOutcome outcome;
    auto run = [&] {
        Enter(state);
        outcome.set = CurrentControls();
        work();
        outcome.after = CurrentControls();
        Leave();
    };
    // The join comes before the return, so outcome, which the lambda holds by reference, is
    // complete and still alive while the thread writes it.
    if (newThread)
        std::thread(run).join();
    else
        run();
    return outcome;
}

std::ostream& operator<<(std::ostream& out, const ControlSettings& settings) {
    // std::hex stays in force on a stream, hence the std::dec at the end.
    return out << "rounding " << settings.rounding << ", x87 control word 0x" << std::hex
               << settings.x87 << ", MXCSR 0x" << settings.mxcsr << std::dec;
}

} // namespace numtools::rtl::testing
