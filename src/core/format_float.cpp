#include "numtools/rtl/format_float.h"

#include "core/internal/float_decimal.h"
#include "core/internal/format_float_ways.h"
#include "core/internal/format_mask.h"

#include <cassert>
#include <cstdint>
#include <string>

namespace numtools::rtl {
namespace {

using detail::CutDigits;
using detail::CutResult;
using detail::DecimalDigits;
using detail::SectionLayout;

// Writes the decimal digits of n, at least minDigits of them, and returns the end.
char* WriteUnsigned(char* out, std::uint64_t n, int minDigits) {
    char reversed[20];
    int length = 0;
    do {
        reversed[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    for (; length < minDigits; ++length)
        reversed[length] = '0';
    while (length > 0)
        *out++ = reversed[--length];
    return out;
}

// std::string(text, length) for the short texts that are the rule. The constructors and
// assign() of std::string are compiled into the library and copy through a call to memcpy,
// which costs more than the copy itself; push_back() is inlined and, within the capacity of
// the short-string buffer (15), only stores. One object is returned, so that it is built in
// place.
std::string ShortString(const char* text, std::size_t length) {
    std::string result;
    if (length > 15)
        result.assign(text, length);
    else
        for (std::size_t i = 0; i < length; ++i)
            result.push_back(text[i]);
    return result;
}

// The general format of a finite value, given its 18 digits.
std::string GeneralFormat(bool negative, const detail::Scaled18& scaled,
                          const RegionalSettings& settings) {
    DecimalDigits number;
    if (CutDigits(scaled, 15, number) != CutResult::Kept)
        return "0";
    char buffer[48];
    char* out = buffer;
    if (negative)
        *out++ = '-';
    const int exponent = number.exponent;
    const char* digit = number.digits.data();
    if (exponent >= -3 && exponent <= 15) { // 0.0001 <= magnitude < 10^15: plain notation
        if (exponent <= 0)
            *out++ = '0';
        for (int i = 0; i < exponent; ++i)
            *out++ = i < number.count ? digit[i] : '0';
        if (number.count > exponent) {
            *out++ = settings.decimalSeparator;
            for (int i = exponent; i < 0; ++i)
                *out++ = '0';
            for (int i = exponent < 0 ? 0 : exponent; i < number.count; ++i)
                *out++ = digit[i];
        }
    } else {
        *out++ = digit[0];
        if (number.count > 1) {
            *out++ = settings.decimalSeparator;
            for (int i = 1; i < number.count; ++i)
                *out++ = digit[i];
        }
        *out++ = 'E';
        const int power = exponent - 1;
        if (power < 0)
            *out++ = '-';
        out = WriteUnsigned(out, static_cast<std::uint64_t>(power < 0 ? -power : power), 1);
    }
    return ShortString(buffer, static_cast<std::size_t>(out - buffer));
}

std::string GeneralFormat(const detail::ExtendedParts& parts, const RegionalSettings& settings) {
    switch (detail::KindOf(parts)) {
    case detail::ValueKind::NaN:
        return "NAN";
    case detail::ValueKind::Infinite:
        return parts.negative ? "-INF" : "INF";
    default:
        return GeneralFormat(parts.negative, detail::ScaleTo18Digits(parts), settings);
    }
}

// Fixed and scientific output with the sign: writes the rounded number through one section. The
// places are counted as the mask language counts them: `place` is the position of the digit place
// being filled relative to the decimal point (1 the units, 0 the first decimal, -1 the second...).
class SectionWriter {
public:
    SectionWriter(const SectionLayout& layout, const DecimalDigits& number,
                  std::int64_t zeroDecimals, const RegionalSettings& settings, char* out)
        : number_(number), out_(out), decimalSeparator_(settings.decimalSeparator),
          thousandSeparator_(settings.thousandSeparator), grouping_(layout.grouping) {
        const std::int64_t integerPlaces = layout.integerPlaces;
        // An integer place in front of the value's digits writes '0' from the first '0'
        // place on: places at or below this position.
        leadingZerosFrom_ = layout.firstZero >= 0 && layout.firstZero <= integerPlaces
                                ? integerPlaces - layout.firstZero
                                : 0;
        // A place with no digit left writes '0' above this position: at or in front of the
        // last '0' place, and across the decimals of the rounded-to-zero exception.
        std::int64_t zerosDownTo = integerPlaces - layout.lastZeroEnd;
        if (zerosDownTo > 0)
            zerosDownTo = 0;
        if (-zeroDecimals < zerosDownTo)
            zerosDownTo = -zeroDecimals;
        trailingZerosAbove_ = zerosDownTo;
        if (layout.scientific) {
            place_ = integerPlaces;
            pending_ = 0;
            power_ = number.count == 0 ? 0 : number.exponent - integerPlaces;
        } else {
            pending_ = number.exponent - integerPlaces;
            place_ = pending_ > 0 ? number.exponent : integerPlaces;
        }
    }

    // Forced inlining, here and on the visitor calls below: the digit places of a price are
    // the formatter's inner loop, and each call kept out of line there costs more than the
    // place's own work. GCC 12 at -O2 inlines them on its own today (their removal measured
    // within noise), so the attribute holds that when the mask reader grows past the
    // compiler's limits. Guarded by bench/bench_format_float.cpp ("FormatFloat "0.00" per
    // price" in make bench, goal: four times snprintf's throughput).
    // The section's elements come from the held mask when there is one, else from its text.
    [[gnu::always_inline]] char* Write(const detail::Section& section,
                                       const detail::CompiledMask* held, int index, bool minus) {
        if (minus)
            *out_++ = '-';
        if (held != nullptr)
            held->Replay(index, *this);
        else
            detail::ReadSection(section.text, 0, *this);
        return out_;
    }

    // As a visitor of ReadSection.
    [[gnu::always_inline]] void ZeroPlace() { DigitPlace(); }
    [[gnu::always_inline]] void HashPlace() { DigitPlace(); }
    void Point() {}
    void Comma() {}
    void Literal(std::string_view text) {
        for (const char c : text)
            *out_++ = c;
    }
    void Exponent(char letter, char sign, int minDigits) {
        *out_++ = letter;
        if (power_ < 0)
            *out_++ = '-';
        else if (sign == '+')
            *out_++ = '+';
        out_ = WriteUnsigned(out_, static_cast<std::uint64_t>(power_ < 0 ? -power_ : power_),
                             minDigits);
    }

private:
    [[gnu::always_inline]] void DigitPlace() {
        if (pending_ < 0) { // a place in front of the value's first digit
            ++pending_;
            if (place_ <= leadingZerosFrom_)
                Put('0');
            else
                --place_;
        } else {
            for (; pending_ > 0; --pending_) // the surplus integer digits
                NextDigit();
            NextDigit();
        }
    }

    [[gnu::always_inline]] void NextDigit() {
        if (next_ < number_.count)
            Put(number_.digits[static_cast<std::size_t>(next_++)]);
        else if (place_ > trailingZerosAbove_)
            Put('0');
        else
            --place_;
    }

    [[gnu::always_inline]] void Put(char digit) {
        if (place_ == 0)
            *out_++ = decimalSeparator_;
        *out_++ = digit;
        if (grouping_ && place_ > 1 && place_ % 3 == 1)
            *out_++ = thousandSeparator_;
        --place_;
    }

    const DecimalDigits& number_;
    char* out_;
    char decimalSeparator_;
    char thousandSeparator_;
    bool grouping_;
    std::int64_t leadingZerosFrom_ = 0;
    std::int64_t trailingZerosAbove_ = 0;
    std::int64_t place_ = 0;
    std::int64_t pending_ = 0;
    std::int64_t power_ = 0;
    int next_ = 0;
};

std::string WriteSection(const detail::Section& section, const detail::CompiledMask* held,
                         int index, const DecimalDigits& number, std::int64_t zeroDecimals,
                         bool minus, const RegionalSettings& settings) {
    const SectionLayout& layout = section.layout;
    // Every character of the section writes at most two (a digit and a separator), except the
    // first digit place, which may write all the surplus integer digits (at most 18 and their
    // separators), and an exponent mark, which writes at most 2 + 20.
    const std::size_t bound =
        3 * section.text.size() + 24 * static_cast<std::size_t>(layout.exponentTokens) + 40;
    if (bound <= 256) {
        char small[256];
        SectionWriter writer(layout, number, zeroDecimals, settings, small);
        const char* end = writer.Write(section, held, index, minus);
        assert(static_cast<std::size_t>(end - small) <= bound);
        return ShortString(small, static_cast<std::size_t>(end - small));
    }
    std::string result(bound, '\0');
    char* begin = result.data();
    SectionWriter writer(layout, number, zeroDecimals, settings, begin);
    const char* end = writer.Write(section, held, index, minus);
    assert(static_cast<std::size_t>(end - begin) <= bound);
    result.resize(static_cast<std::size_t>(end - begin));
    return result;
}

// Writes the two digits of n < 100 at out.
void WritePair(char* out, unsigned n) {
    static constexpr char kPairs[] = "0001020304050607080910111213141516171819"
                                     "2021222324252627282930313233343536373839"
                                     "4041424344454647484950515253545556575859"
                                     "6061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    out[0] = kPairs[2 * n];
    out[1] = kPairs[2 * n + 1];
}

// Fixed-form output with its sign the short way, for a plain section (see SectionLayout::plain) and
// a value that keeps 1 to 17 of its 18 digits: the rounded value is then the integer `kept` of
// 10^-decimals, not zero, below 10^17. Digits are written from the right.
std::string WritePlain(const detail::Scaled18& number, int keep, const SectionLayout& layout,
                       bool minus, const RegionalSettings& settings) {
    const auto decimals = static_cast<int>(layout.digitPlaces - layout.integerPlaces);
    const std::uint64_t kept = detail::KeptDigits(number, keep);
    std::uint64_t integer = detail::DivideByPowerOfTen(kept, decimals);
    std::uint64_t fraction = kept - integer * detail::PowerOfTen(decimals);
    // The '0' integer places, which write leading zeros: the last ones of the integer places.
    const std::int64_t minIntegerDigits =
        layout.firstZero >= 0 && layout.firstZero < layout.integerPlaces
            ? layout.integerPlaces - layout.firstZero
            : 0;
    // At most 17 decimals and a separator, 24 integer digits (Format sees to it) and 7
    // separators, and a sign: within the 64 characters in front of `end`.
    char buffer[64];
    char* const end = buffer + 64;
    char* p = end;
    if (decimals > 0) { // every decimal place is a '0' place: all of them write
        int i = 0;
        for (; i + 2 <= decimals; i += 2) {
            p -= 2;
            WritePair(p, static_cast<unsigned>(fraction % 100));
            fraction /= 100;
        }
        if (i < decimals)
            *--p = static_cast<char>('0' + fraction);
        *--p = settings.decimalSeparator;
    }
    if (layout.grouping) {
        for (std::int64_t written = 0; integer != 0 || written < minIntegerDigits; ++written) {
            if (written != 0 && written % 3 == 0)
                *--p = settings.thousandSeparator;
            *--p = static_cast<char>('0' + integer % 10);
            integer /= 10;
        }
    } else {
        char* const units = p;
        for (; integer >= 10; integer /= 100) {
            p -= 2;
            WritePair(p, static_cast<unsigned>(integer % 100));
        }
        if (integer != 0)
            *--p = static_cast<char>('0' + integer);
        while (units - p < minIntegerDigits)
            *--p = '0';
    }
    if (minus)
        *--p = '-';
    return ShortString(p, static_cast<std::size_t>(end - p));
}

// The mask read last on this thread, kept for the next formatting through the same mask: a
// label formats every value through one mask, and reading it again each time costs about a
// tenth of a price's formatting. Per thread, so that formatting needs no lock and threads
// (the exhaustive price check runs one per core) never see each other's mask. Guarded by
// bench/bench_format_float.cpp and bench/exhaustive_prices.cpp (make bench: the formatter's
// throughput against snprintf, and the exhaustive check within 10 s on two cores).
constinit thread_local detail::CompiledMask lastMask;

// The formatter, given the fields of the value: read from the argument once, where the caller
// stored it, rather than passed on as an extended value, whose copy through the FPU and back
// costs more than all the arithmetic.
std::string Format(std::string_view mask, const detail::ExtendedParts& parts,
                   const RegionalSettings& settings, detail::FormatWays ways) {
    const detail::ValueKind kind = detail::KindOf(parts);
    // Too large or not finite, first half: no section shows an infinity or a NaN.
    if (kind == detail::ValueKind::Infinite || kind == detail::ValueKind::NaN)
        return GeneralFormat(parts, settings);

    // The sections, from the mask held or read now.
    detail::CompiledMask* held = ways.heldMask && lastMask.Hold(mask) ? &lastMask : nullptr;
    detail::Section read[3];
    const int count = held != nullptr ? held->SectionCount() : detail::ReadSections(mask, read);
    const detail::Section* sections = held != nullptr ? held->Sections() : read;

    // The section selected by the sign.
    const bool negative = parts.negative;
    int selected = negative ? 1 : kind == detail::ValueKind::Zero ? 2 : 0;
    if (selected >= count || sections[selected].text.empty())
        selected = 0;
    if (sections[selected].text.empty())
        return GeneralFormat(parts, settings);
    const SectionLayout& layout = sections[selected].layout;

    // Rounding to the section's decimals, or to its digits in scientific form.
    const detail::Scaled18 digits18 = detail::ScaleTo18Digits(parts);
    // The prices' way, the short one: a plain section, and a value not rounded to zero.
    if (ways.plainWay && layout.plain && layout.integerPlaces <= 24) {
        const std::int64_t decimals = layout.digitPlaces - layout.integerPlaces;
        const std::int64_t keep = digits18.exponent + decimals;
        if (digits18.n != 0 && decimals <= 17 && keep >= 1 && keep <= 17)
            return WritePlain(digits18, static_cast<int>(keep), layout, negative && selected == 0,
                              settings);
    }
    DecimalDigits number;
    std::int64_t zeroDecimals = 0;
    CutResult cut;
    if (layout.scientific) {
        cut = CutDigits(digits18, layout.digitPlaces, number);
    } else {
        const std::int64_t decimals = layout.digitPlaces - layout.integerPlaces;
        cut = CutDigits(digits18, digits18.exponent + decimals, number);
        if (cut == CutResult::Kept && number.exponent > 18) // too large for the fixed form
            return GeneralFormat(negative, digits18, settings);
        if (cut == CutResult::ZeroBehind)
            zeroDecimals = decimals;
    }

    // A value rounded to zero takes the zero section, or the first.
    int inUse = selected;
    if (cut != CutResult::Kept) {
        inUse = count == 3 && !sections[2].text.empty() ? 2 : 0;
        if (sections[inUse].text.empty())
            return GeneralFormat(negative, digits18, settings);
    }

    // Only the first section receives the automatic sign.
    const bool minus = negative && cut == CutResult::Kept && inUse == 0;
    return WriteSection(sections[inUse], held, inUse, number, zeroDecimals, minus, settings);
}

} // namespace

std::string FormatFloat(std::string_view mask, Extended value, const RegionalSettings& settings) {
    return Format(mask, detail::PartsOf(value), settings, {});
}

std::string detail::FormatFloat(std::string_view mask, Extended value,
                                const RegionalSettings& settings, FormatWays ways) {
    return Format(mask, PartsOf(value), settings, ways);
}

} // namespace numtools::rtl
