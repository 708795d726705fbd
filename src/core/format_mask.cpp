/*
 * Turns the text of a mask into section layouts and, for a mask that is held, into a list of
 * elements. ReadSection walks one section and calls a visitor for each thing it finds.
 * LayoutScanner is the visitor that only counts; ElementRecorder passes each call to a scanner and
 * also stores it, so one walk gives both layout and elements. ReadSections and ScanSection need no
 * element storage and use the scanner alone.
 */
#include "core/internal/format_mask.h"

namespace numtools::rtl::detail {
namespace {

// The reading of a section, as a visitor of ReadSection; its counters stay in registers.
struct LayoutScanner {
    std::int64_t digitPlaces = 0;
    // -1 means no full stop yet; 0 is a real count, as in ".00".
    std::int64_t integerPlaces = -1;
    std::int64_t firstZero = -1;
    std::int64_t lastZeroEnd = 0;
    std::int64_t exponentTokens = 0;
    bool grouping = false;
    bool scientific = false;
    bool plain = true;

    void ZeroPlace() {
        if (firstZero < 0)
            firstZero = digitPlaces;
        // The end is one past the last '0' place: "#,##0.00" gives firstZero 3, lastZeroEnd 6,
        // integerPlaces 4 and digitPlaces 6.
        lastZeroEnd = ++digitPlaces;
    }
    void HashPlace() {
        // WritePlain relies on this: it writes all decimals, and takes the '0' integer places to
        // be the last ones.
        if (integerPlaces >= 0 || firstZero >= 0) // a decimal '#', or a '#' behind a '0'
            plain = false;
        ++digitPlaces;
    }
    void Point() {
        if (integerPlaces < 0)
            integerPlaces = digitPlaces;
        else
            plain = false; // a second full stop
    }
    void Comma() { grouping = true; }
    void Literal(std::string_view) { plain = false; }
    void Exponent(char, char, int) {
        scientific = true;
        plain = false;
        ++exponentTokens;
    }
    SectionLayout Layout() const {
        // Without a full stop every digit place is an integer place.
        return {digitPlaces,    integerPlaces < 0 ? digitPlaces : integerPlaces,
                firstZero,      lastZeroEnd,
                exponentTokens, grouping,
                scientific,     plain && digitPlaces > 0};
    }
};

} // namespace

// Reads a section into the elements of a CompiledMask, and its layout on the way.
struct ElementRecorder {
    CompiledMask& mask;
    LayoutScanner scanner;
    // Index into elements_ of the whole mask, carried on from section to section.
    int count;

    void Add(CompiledMask::Element::Kind kind) { mask.elements_[count++].kind = kind; }
    void ZeroPlace() {
        scanner.ZeroPlace();
        Add(CompiledMask::Element::ZeroPlace);
    }
    void HashPlace() {
        scanner.HashPlace();
        Add(CompiledMask::Element::HashPlace);
    }
    void Point() {
        scanner.Point();
        Add(CompiledMask::Element::Point);
    }
    void Comma() {
        scanner.Comma();
        Add(CompiledMask::Element::Comma);
    }
    void Literal(std::string_view text) {
        scanner.Literal(text);
        CompiledMask::Element& e = mask.elements_[count++];
        e.kind = CompiledMask::Element::Literal;
        // The text must be a view into mask.text_, and offset and length fit eight bits only while
        // kCapacity is at most 255.
        e.offset = static_cast<std::uint8_t>(text.data() - mask.text_);
        e.length = static_cast<std::uint8_t>(text.size());
    }
    void Exponent(char letter, char sign, int minDigits) {
        scanner.Exponent(letter, sign, minDigits);
        CompiledMask::Element& e = mask.elements_[count++];
        e.kind = CompiledMask::Element::Exponent;
        e.letter = letter;
        e.sign = sign;
        e.minDigits = static_cast<std::uint8_t>(minDigits);
    }
};

bool CompiledMask::Read(std::string_view mask) {
    // Cleared first, so that a mask too long to hold leaves nothing marked as held.
    holding_ = false;
    if (mask.size() > kCapacity)
        return false;
    for (std::size_t i = 0; i < mask.size(); ++i)
        text_[i] = mask[i];
    size_ = mask.size();
    const std::string_view text(text_, size_);
    std::size_t start = 0;
    int elements = 0;
    count_ = 0;
    for (int i = 0; i < 3; ++i) {
        ElementRecorder recorder{*this, LayoutScanner{}, elements};
        const std::size_t end = ReadSection(text, start, recorder);
        first_[i] = elements;
        elements = recorder.count;
        sections_[i] = {text.substr(start, end - start), recorder.scanner.Layout()};
        count_ = i + 1;
        if (end == text.size())
            break;
        start = end + 1;
    }
    // Section i has the elements from first_[i] up to first_[i + 1]; two sections of four elements
    // give 0, 4, 8, 8.
    for (int i = count_; i <= 3; ++i)
        first_[i] = elements;
    holding_ = true;
    return true;
}

// The sections are views into the caller's mask, which must outlive them; entries from the
// returned count on are not written.
int ReadSections(std::string_view mask, Section (&sections)[3]) {
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        LayoutScanner scanner;
        const std::size_t end = ReadSection(mask, start, scanner);
        sections[i] = {mask.substr(start, end - start), scanner.Layout()};
        if (end == mask.size())
            return i + 1;
        start = end + 1;
    }
    // Text behind the third section is ignored.
    return 3;
}

SectionLayout ScanSection(std::string_view section) {
    LayoutScanner scanner;
    ReadSection(section, 0, scanner);
    return scanner.Layout();
}

} // namespace numtools::rtl::detail
