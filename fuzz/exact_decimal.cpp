/*
 * Works out in big integers the decimal digits of an extended number, and the texts expected for
 * them. EighteenDigits takes the encoding apart, estimates a power of ten and corrects it until
 * ScaledInteger finds the scaled value in range. The resulting Decimal reads as 0.digits ×
 * 10^exponent and carries no sign. The Expected functions take the sign apart from it, round once
 * more through CutHalfUp and lay out the digits.
 */
#include "exact_decimal.h"

#include "big_unsigned.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fuzz {
namespace {

__extension__ typedef unsigned __int128 U128;

constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000u;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000u;

// The extended number's fields, read from its 80-bit encoding.
struct Fields {
    std::uint64_t mantissa;
    int biasedExponent;
};

Fields FieldsOf(long double value) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &value, 10);
    Fields fields{};
    std::memcpy(&fields.mantissa, raw, 8);
    fields.biasedExponent = (raw[8] | raw[9] << 8) & 0x7FFF;
    return fields;
}

enum class Placed { Below, InRange, Above };

// floor(numerator / divisor), known to be below 2^66, and the remainder left in numerator.
U128 Divide(BigUnsigned& numerator, const BigUnsigned& divisor) {
    U128 quotient = 0;
    // Binary long division: each step subtracts the shifted divisor if it fits. Starting at bit 65
    // covers quotients below 2^66; a larger one would leave a remainder not below the divisor.
    for (int bit = 65; bit >= 0; --bit) {
        const BigUnsigned shifted = divisor << bit;
        if (Compare(numerator, shifted) >= 0) {
            numerator -= shifted;
            quotient |= U128{1} << bit;
        }
    }
    return quotient;
}

// m × 2^e × 10^k rounded to 64 significant bits (ties to even), then to an integer (ties to
// even), when that product lies in [10^17, 10^18].
Placed ScaledInteger(std::uint64_t m, int e, int k, std::uint64_t& n) {
    // The product as numerator / denominator: 10^k = 5^k × 2^k.
    const int twos = e + k;
    BigUnsigned numerator = BigUnsigned(m) << (twos > 0 ? twos : 0);
    BigUnsigned denominator = BigUnsigned(1) << (twos < 0 ? -twos : 0);
    if (k > 0)
        numerator *= BigUnsigned::PowerOfFive(k);
    else
        denominator *= BigUnsigned::PowerOfFive(-k);

    // The product is q × 2^s + a remainder, with 2^63 <= q < 2^64.
    std::int64_t s = numerator.BitLength() - denominator.BitLength() - 64;
    // By the bit lengths the ratio lies between 2^(s+63) and 2^(s+65), so the first s is right or
    // one too low.
    U128 q = 0;
    BigUnsigned remainder;
    BigUnsigned divisor;
    for (;;) {
        // Divide consumes its numerator, so each try starts from a fresh copy. A negative s shifts
        // the numerator left, not the divisor right, which would lose bits.
        remainder = numerator << (s < 0 ? -s : 0);
        divisor = denominator << (s > 0 ? s : 0);
        q = Divide(remainder, divisor);
        if (q >= U128{1} << 64)
            ++s;
        else if (q < U128{1} << 63)
            --s;
        else
            break;
    }
    // Twice the remainder against the divisor shows whether the part cut off is below, at or above
    // one half.
    const int half = Compare(remainder << 1, divisor);
    if (half > 0 || (half == 0 && (q & 1) != 0)) {
        // Rounding up from 2^64 - 1 needs 65 bits; halving q and raising s restore the range.
        if (++q == U128{1} << 64) {
            q >>= 1;
            ++s;
        }
    }
    if (s >= 0)
        return Placed::Above; // at least 2^63
    if (s < -64)
        return Placed::Below; // below 1
    // Here 1 <= t <= 64, so the bounds shifted by t stay below 2^124, within U128, and t - 1 is a
    // valid shift.
    const auto t = static_cast<int>(-s);
    if (q < U128{kTenTo17} << t)
        return Placed::Below;
    if (q > U128{kTenTo18} << t)
        return Placed::Above;
    // The low t bits are the fraction. A value just under 10^18 can round up to 10^18 itself,
    // hence 19 digits.
    const U128 fraction = q & ((U128{1} << t) - 1);
    const U128 halfUnit = U128{1} << (t - 1);
    auto integer = static_cast<std::uint64_t>(q >> t);
    if (fraction > halfUnit || (fraction == halfUnit && (integer & 1) != 0))
        ++integer;
    n = integer;
    return Placed::InRange;
}

void DropTrailingZeros(Decimal& number) {
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits.empty())
        number.exponent = 0;
}

// The digit at `index` of 0.digits, '0' outside them.
char DigitAt(const Decimal& number, long long index) {
    return index >= 0 && index < static_cast<long long>(number.digits.size())
               ? number.digits[static_cast<std::size_t>(index)]
               : '0';
}

std::string PaddedExponent(int exponent, int minDigits) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return digits;
}

} // namespace

std::optional<Decimal> EighteenDigits(long double value) {
    const Fields fields = FieldsOf(value);
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    if (fields.biasedExponent == 0x7FFF)
        return std::nullopt;
    if (fields.biasedExponent != 0 && (fields.mantissa & kIntegerBit) == 0)
        return std::nullopt; // an unnormal: the FPU refuses it as an operand
    if (fields.mantissa == 0)
        return Decimal{};
    // Denormals share the exponent of the smallest normals, without the integer bit.
    const int e = (fields.biasedExponent == 0 ? 1 : fields.biasedExponent) - 16383 - 63;
    // Only an estimate in double: next to a power of ten it can miss, and the loop below then
    // moves k. For 1234.5 the floor is 3, so k = 14 and n = 123450000000000000.
    const double log10 = std::log10(static_cast<double>(fields.mantissa)) + e * std::log10(2.0);
    int k = 17 - static_cast<int>(std::floor(log10));
    std::uint64_t n = 0;
    for (;;) {
        const Placed placed = ScaledInteger(fields.mantissa, e, k, n);
        if (placed == Placed::InRange)
            break;
        k += placed == Placed::Below ? 1 : -1;
    }
    Decimal result{std::to_string(n), 0}; // 18 digits, or 19 for 10^18
    // The value is n × 10^-k, so 1234.5 gets exponent 18 - 14 = 4, read as 0.12345 × 10^4.
    result.exponent = static_cast<int>(result.digits.size()) - k;
    return result;
}

// Here keep counts digits from the first one, not decimals. A negative keep leaves less than a
// tenth of the last place, so zero; keep 0 can still round up, as 0.5 to 1.
Decimal CutHalfUp(const Decimal& digits, long long keep) {
    Decimal cut = digits;
    const auto length = static_cast<long long>(digits.digits.size());
    if (length == 0 || keep < 0)
        return {};
    if (keep >= length) {
        DropTrailingZeros(cut);
        return cut;
    }
    cut.digits.resize(static_cast<std::size_t>(keep));
    if (digits.digits[static_cast<std::size_t>(keep)] >= '5') {
        std::size_t i = cut.digits.size();
        // The carry turns nines into zeros: "996" kept to 2 digits becomes "00", then "100" with
        // the exponent one higher, and at last "1".
        while (i > 0 && cut.digits[i - 1] == '9')
            cut.digits[--i] = '0';
        if (i == 0) {
            cut.digits.insert(cut.digits.begin(), '1');
            ++cut.exponent;
        } else {
            ++cut.digits[i - 1];
        }
    }
    DropTrailingZeros(cut);
    return cut;
}

std::string ExpectedFixed(bool negative, const Decimal& digits, int decimals, char separator) {
    // The exponent counts the digits before the separator, so adding the decimals gives how many
    // to keep.
    const Decimal rounded = CutHalfUp(digits, digits.exponent + static_cast<long long>(decimals));
    if (rounded.exponent > 18) // 10^18 or more: no room in the fixed form
        return ExpectedGeneral(negative, digits, separator);
    std::string text = negative && !rounded.digits.empty() ? "-" : "";
    if (rounded.exponent <= 0)
        text += '0';
    for (int i = 0; i < rounded.exponent; ++i)
        text += DigitAt(rounded, i);
    if (decimals > 0)
        text += separator;
    // Negative indexes give the zeros behind the separator: 0.05 has digits "5" and exponent -1,
    // so indexes -1 and 0 write "05".
    for (int i = 0; i < decimals; ++i)
        text += DigitAt(rounded, rounded.exponent + i);
    return text;
}

std::string ExpectedScientific(bool negative, const Decimal& digits, int places, char separator) {
    // The places include the digit before the separator: 1234.5 at 3 places gives "1.23E+03" with
    // a full stop.
    const Decimal rounded = CutHalfUp(digits, places);
    std::string text = negative && !rounded.digits.empty() ? "-" : "";
    text += DigitAt(rounded, 0);
    if (places > 1)
        text += separator;
    for (int i = 1; i < places; ++i)
        text += DigitAt(rounded, i);
    const int exponent = rounded.digits.empty() ? 0 : rounded.exponent - 1;
    return text + 'E' + (exponent < 0 ? '-' : '+') + PaddedExponent(exponent, 2);
}

std::string ExpectedGeneral(bool negative, const Decimal& digits, char separator) {
    const Decimal rounded = CutHalfUp(digits, 15);
    if (rounded.digits.empty())
        return "0";
    std::string text = negative ? "-" : "";
    const int exponent = rounded.exponent;
    const auto count = static_cast<int>(rounded.digits.size());
    if (exponent >= -3 && exponent <= 15) { // from 0.0001 to below 10^15: plain notation
        if (exponent <= 0)
            text += '0';
        for (int i = 0; i < exponent; ++i)
            text += DigitAt(rounded, i);
        if (count > exponent) {
            text += separator;
            for (int i = 0; i < count - exponent; ++i) // zeros in front of the first digit too
                text += DigitAt(rounded, exponent + i);
        }
        return text;
    }
    text += rounded.digits.substr(0, 1);
    if (count > 1)
        text += separator + rounded.digits.substr(1);
    const int power = exponent - 1;
    // Unlike the scientific form, this has no plus sign and no padding: 10^15 gives "1E15".
    return text + 'E' + (power < 0 ? "-" : "") + PaddedExponent(power, 1);
}

} // namespace fuzz
