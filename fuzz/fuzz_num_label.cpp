// A numeric label driven by a sequence of operations, with a reference label beside it. Input:
// a separators byte and a currency byte for the settings that the label is created under, then
// operations, each an Operation byte and its arguments. After every operation the label's mask,
// decimals, type, value and rounding flag are the reference's; the shown text is what Reformat
// builds, unless Unformat replaced it; OnChange fired once if the text changed and never
// otherwise. Decimals never exceeds 24 after a SetMask that stores a mask; Unformat,
// GetPlainText and the conversions give what their rules give.
#include "fuzz_input.h"
#include "label_reference.h"
#include "property.h"

#include "numtools/num_label.h"
#include "numtools/rtl/regional_settings.h"
#include "numtools/strip_to_number.h"

#include <QString>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace {

// The position of a name is its number in the input: Step takes a byte modulo OperationCount,
// which must stay last. With ten operations, byte 23 gives 3, SetValueBits. Inserting or
// reordering names makes stored inputs decode to other operations.
enum class Operation : std::uint8_t {
    SetMaskBytes,
    SetListedMask,
    SetDecimals,
    SetValueBits,
    SetListedValue,
    SetNumericType,
    SetUseRounding,
    Unformat,
    Convert,
    ChangeSettings,
    OperationCount,
};

// Enough to reach any state of the label; longer inputs would only slow the fuzzer down.
constexpr std::size_t kMostOperations = 64;

// Weighted to the usual separators, with ones that the mask language reads as its own.
constexpr char kSeparators[16] = {'.', ',', '.', ',', ' ', '.', ',', '\'',
                                  'E', '0', ';', '#', 'e', '"', '-', '\xA0'};
// SettingsFor indexes this with three bits, so it needs eight entries. The last one is not valid
// UTF-8, so an expected text has to pass through the same decoding as the label's before the two
// are compared.
constexpr const char* kCurrencies[8] = {"", "€", "$", " zł", "E", "-", "12", "\xFF"};

// Picked by a byte modulo the table size. In "E0.00" the E stands before the separator and so ends
// no decimals part; "0.0e5.0E" has a small e ahead of the E, and only that first e is raised when
// the mask is stored.
constexpr const char* kMasks[] = {
    "0.00",
    "0",
    "",
    "#",
    "#.##",
    "0.0#",
    "0.##",
    "0.00e+00",
    "0.00E-00",
    "0.00;(0.00)",
    "#,##0.00",
    "0.00' euros'",
    "0,00",
    "0.00;(0.00);'zero'",
    "0.00;;'zero'",
    "0.000000000000000000000000",
    "E0.00",
    "0.0E+0;(0.0E+0)",
    "#,##0.00 'F'",
    "'USD '0.00",
    "0.0e5.0E",
    "00.0E+0000000",
    "0.0#;;0.####",
    "#;#;",
    ";0.00",
};

// Many entries sit on either side of a conversion's limit. 32767.5 truncates to 32767, which a
// 16-bit integer holds, but rounds to 32768, which it does not. As a percentage 1e4930 still fits
// after the multiplication by 100, while the largest long double overflows.
constexpr long double kValues[] = {
    0.0L,
    -0.0L,
    0.5L,
    -0.5L,
    1.5L,
    -1.5L,
    2.5L,
    0.125L,
    -0.125L,
    0.005L,
    0.004L,
    1234.5L,
    32766.6L,
    32767.0L,
    32767.5L,
    -32768.0L,
    -32768.5L,
    2147483647.0L,
    2147483647.6L,
    -2147483648.0L,
    -2147483647.6L,
    1e18L,
    999999999999999999.5L,
    1.5e20L,
    1.7e38L,
    -1.7e38L,
    1.7e308L,
    0x1p63L,
    -0x1p63L,
    1e4930L,
    std::numeric_limits<long double>::max(),
    -std::numeric_limits<long double>::max(),
    std::numeric_limits<long double>::min(),
    std::numeric_limits<long double>::denorm_min(),
    std::numeric_limits<long double>::infinity(),
    -std::numeric_limits<long double>::infinity(),
    std::numeric_limits<long double>::quiet_NaN(),
    1.0L / 3,
    45.5L,
    136.79841666666667L,
};

// The low four bits pick the decimal separator, the high four the thousands separator: 0x10 gives
// '.' and ','. Nothing keeps the two apart, so 0x00 gives '.' for both.
numtools::rtl::RegionalSettings SettingsFor(std::uint8_t separators, std::uint8_t currency) {
    numtools::rtl::RegionalSettings settings;
    settings.decimalSeparator = kSeparators[separators & 15];
    settings.thousandSeparator = kSeparators[separators >> 4];
    settings.currencyString = kCurrencies[currency & 7];
    return settings;
}

std::string Bytes(const QString& text) {
    return text.toUtf8().toStdString();
}

// Expected bytes are decoded before they are compared with the label, because fromUtf8 puts a
// replacement character for invalid bytes and the original bytes cannot be recovered from the
// label's text.
QString Text(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Hex(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", value);
    return text;
}

// Compares the 10 bytes that carry an x87 value; the rest of a long double is padding with no
// defined content. Unlike ==, this tells 0.0 from -0.0.
bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// Holds the label and its reference in step. Operations that change the label are written to log_
// before they reach it, so the report of a failed check ends with the operation that caused it.
class LabelRun {
public:
    explicit LabelRun(const numtools::rtl::RegionalSettings& settings)
        : scope_(settings), reference_(settings.decimalSeparator) {
        // Connected after the label is built, so changes_ counts only what later operations emit.
        QObject::connect(&label_, &numtools::TCustomStrEdit::OnChange, [this] { ++changes_; });
        // The label's first text is expected to be the reference's under the same settings. Only
        // the state is checked here; the text is compared in the first Step, even if that
        // operation rebuilds nothing.
        built_ = reference_.Text(settings);
        log_ = "settings " + Describe(settings);
        CheckState();
    }

    void Step(fuzz::FuzzInput& input);

private:
    bool Apply(Operation operation, fuzz::FuzzInput& input);
    void SetMask(std::string_view mask, bool& rebuilds);
    void Convert();
    void CheckState() const;
    void Require(bool holds, std::string_view property) const;

    static std::string Describe(const numtools::rtl::RegionalSettings& settings) {
        return fuzz::Printable({&settings.decimalSeparator, 1}) + " " +
               fuzz::Printable({&settings.thousandSeparator, 1}) + " " +
               fuzz::Printable(settings.currencyString);
    }

    // Must stay ahead of label_: members are built in the order of declaration, and the label has
    // to be created under these settings.
    numtools::rtl::ScopedRegionalSettings scope_;
    numtools::TNumLabel label_;
    fuzz::LabelReference reference_;
    // The text of the last rebuild; nothing once Unformat has replaced it.
    std::optional<std::string> built_;
    int changes_ = 0;
    std::string log_;
};

void LabelRun::Step(fuzz::FuzzInput& input) {
    // The old text and the zeroed counter must be taken before Apply, since both are needed
    // afterwards to judge OnChange.
    const QString before = label_.text();
    changes_ = 0;
    const auto operation =
        static_cast<Operation>(input.Byte() % static_cast<std::uint8_t>(Operation::OperationCount));
    // The expected text is renewed only on a rebuild, with the settings then in force. Otherwise
    // built_ keeps the earlier text, and the label must still show it.
    if (Apply(operation, input))
        built_ = reference_.Text(numtools::rtl::CurrentRegionalSettings());
    CheckState();
    if (built_)
        Require(label_.text() == Text(*built_), "the shown text is what Reformat builds");
    Require(changes_ == (label_.text() != before ? 1 : 0),
            "OnChange fires once for a real change of the text and never otherwise");
}

// Applies one operation to both labels; true when the label rebuilds its text.
bool LabelRun::Apply(Operation operation, fuzz::FuzzInput& input) {
    const char separator = numtools::rtl::CurrentRegionalSettings().decimalSeparator;
    bool rebuilds = false;
    switch (operation) {
    case Operation::SetMaskBytes:
        // Up to 31 bytes, more than the 25 that a stored mask keeps, so the cut is reached too.
        SetMask(input.Bytes(input.Byte() % 32), rebuilds);
        break;
    case Operation::SetListedMask:
        SetMask(kMasks[input.Byte() % std::size(kMasks)], rebuilds);
        break;
    case Operation::SetDecimals: {
        const std::uint8_t small = input.Byte();
        std::uint16_t count = small % 32;
        // Bytes below 0xF0 give a count from 0 to 31; the others add two bytes for the full 16-bit
        // range. 0xF0 0x2C 0x01 gives 0x012C, 300.
        if (small >= 0xF0) {
            // Read in a statement of its own, because the operands of | have no fixed order of
            // evaluation and the two bytes could change places.
            const std::uint8_t low = input.Byte();
            count = static_cast<std::uint16_t>(low | input.Byte() << 8);
        }
        log_ += "\nSetDecimals(" + std::to_string(count) + ")";
        rebuilds = reference_.SetDecimals(count, separator);
        label_.SetDecimals(count);
        break;
    }
    case Operation::SetValueBits:
    case Operation::SetListedValue: {
        const long double value = operation == Operation::SetValueBits
                                      ? input.Extended()
                                      : kValues[input.Byte() % std::size(kValues)];
        log_ += "\nSetValue(" + Hex(value) + ")";
        rebuilds = reference_.SetValue(value);
        label_.SetValue(value);
        break;
    }
    case Operation::SetNumericType: {
        // The same number is cast to the reference's enumeration and to the label's, so both must
        // list their types in the same order; CheckState relies on it as well.
        const auto type = static_cast<fuzz::ShownAs>(input.Byte() % 3);
        log_ += "\nSetNumericType(" + std::to_string(static_cast<int>(type)) + ")";
        rebuilds = reference_.SetType(type);
        label_.SetNumericType(static_cast<numtools::TCustomNumLabel::TNumericType>(type));
        break;
    }
    case Operation::SetUseRounding: {
        const bool rounding = (input.Byte() & 1) != 0;
        log_ += rounding ? "\nSetUseRounding(true)" : "\nSetUseRounding(false)";
        // Rounding bears on the integer conversions, not on the shown text, so rebuilds stays
        // false.
        reference_.useRounding = rounding;
        label_.SetUseRounding(rounding);
        break;
    }
    case Operation::Unformat: {
        log_ += "\nUnformat()";
        // The set takes the separators in force now, which may differ from those the shown text
        // was built with.
        const numtools::rtl::RegionalSettings& settings = numtools::rtl::CurrentRegionalSettings();
        numtools::CharSet set = numtools::CharSetOf("0123456789");
        set.set(static_cast<unsigned char>(settings.decimalSeparator));
        set.set(static_cast<unsigned char>(settings.thousandSeparator));
        // Worked out before the call, since Unformat replaces the very text that is filtered here.
        const std::string expected = reference_.PlainText(Bytes(label_.text()), set);
        label_.Unformat();
        // From here on Step skips the comparison with a built text, until an operation rebuilds
        // it.
        built_.reset();
        Require(label_.text() == Text(expected), "Unformat shows the filtered text");
        break;
    }
    case Operation::Convert:
        Convert();
        break;
    case Operation::ChangeSettings: {
        // Named first because function arguments have no fixed order of evaluation; two reads in
        // one call could swap the bytes.
        const std::uint8_t separators = input.Byte();
        const numtools::rtl::RegionalSettings settings = SettingsFor(separators, input.Byte());
        log_ += "\nsettings " + Describe(settings);
        // The label does not follow at once: its text keeps the old separators until a later
        // operation rebuilds it, so rebuilds stays false.
        numtools::rtl::SetCurrentRegionalSettings(settings);
        break;
    }
    // Not reached, as Step reduces the byte modulo this value.
    case Operation::OperationCount:
        break;
    }
    return rebuilds;
}

void LabelRun::SetMask(std::string_view mask, bool& rebuilds) {
    log_ += "\nSetMask(" + fuzz::Printable(mask) + ")";
    // The reference goes first: its answer decides whether a rebuild is expected and whether the
    // limit on Decimals applies, as a refused mask may leave a larger count from SetDecimals.
    rebuilds = reference_.SetMask(mask, numtools::rtl::CurrentRegionalSettings().decimalSeparator);
    label_.SetMask(mask);
    // A mask equal to the stored one changes nothing, a count that SetDecimals kept included.
    if (rebuilds)
        Require(label_.Decimals() <= 24, "Decimals never exceeds 24 after SetMask");
}

void LabelRun::Convert() {
    log_ += "\nconversions";
    const std::string shown = Bytes(label_.text());
    Require(label_.AsSmallInt() == reference_.SmallInt(), "AsSmallInt");
    Require(label_.AsLongInt() == reference_.LongInt(), "AsLongInt");
    // Compared as bits, so a zero with the wrong sign fails.
    Require(std::bit_cast<std::uint64_t>(label_.AsReal()) ==
                std::bit_cast<std::uint64_t>(reference_.Real()),
            "AsReal");
    Require(label_.AsRounded() == reference_.Rounded(), "AsRounded");
    // This set is fixed, digits with comma and point, whatever the current separators are;
    // Unformat's set follows the settings.
    Require(label_.GetPlainText() ==
                reference_.PlainText(shown, numtools::CharSetOf("0123456789,.")),
            "GetPlainText");
    Require(Bytes(label_.text()) == shown, "the conversions leave the text alone");
}

void LabelRun::CheckState() const {
    Require(label_.Mask().str() == reference_.mask, "Mask");
    Require(label_.Decimals() == reference_.decimals, "Decimals");
    Require(static_cast<int>(label_.NumericType()) == static_cast<int>(reference_.type),
            "NumericType");
    // The sign of zero counts: SetValue(-0.0) on a held 0.0 is refused as equal, so both sides
    // must keep the positive zero.
    Require(SameBits(label_.Value(), reference_.value), "Value");
    Require(label_.UseRounding() == reference_.useRounding, "UseRounding");
}

void LabelRun::Require(bool holds, std::string_view property) const {
    fuzz::Require(holds, property, [&] {
        return log_ + "\nshown " + fuzz::Printable(Bytes(label_.text())) + ", built " +
               (built_ ? fuzz::Printable(*built_) : std::string("(none)")) + "\nmask " +
               fuzz::Printable(label_.Mask().str()) + " reference " +
               fuzz::Printable(reference_.mask) + ", decimals " +
               std::to_string(label_.Decimals()) + " reference " +
               std::to_string(reference_.decimals) + ", value " + Hex(label_.Value()) +
               " reference " + Hex(reference_.value);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    // Read on its own to fix the order of the two settings bytes. Empty input reads as zeros: '.'
    // for both separators, no currency, and no steps.
    const std::uint8_t separators = input.Byte();
    LabelRun run(SettingsFor(separators, input.Byte()));
    for (std::size_t step = 0; step < kMostOperations && !input.Empty(); ++step)
        run.Step(input);
    return 0;
}
