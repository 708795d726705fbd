#pragma once

// The mask language: the sections of a prepared mask and
// the reading of one section. Internal to the formatter.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numtools::rtl::detail {

// Reads one section of `mask` from `start` up to the first semicolon outside quoted text, or
// the end, and hands each element to `visitor`, in order:
//   ZeroPlace() for '0', HashPlace() for '#', Point() for '.', Comma() for ',';
//   Literal(text) for quoted text ('...' or "...", up to the matching quote or the end of the
//   mask, text without its quotes) and for any other single character;
//   Exponent(letter, sign, minDigits) for E+ / E- / e+ / e- and the run of '0' behind the sign
//   (a run longer than 4 counts as 4, an empty one as 1).
// Returns the position of the semicolon that ends the section, or mask.size(). The one reader
// of the mask language: the section split, the scan and the output all go through it. Forced
// inline so that each visitor's calls fold into its own loop, as for the formatter's writer;
// guarded by bench/bench_format_float.cpp in make bench.
template <class Visitor>
[[gnu::always_inline]] inline std::size_t ReadSection(std::string_view mask, std::size_t start,
                                                      Visitor& visitor) {
    const char* const text = mask.data();
    const std::size_t size = mask.size();
    std::size_t pos = start;
    while (pos < size) {
        const std::size_t at = pos++;
        const char c = text[at];
        switch (c) {
        case '0':
            visitor.ZeroPlace();
            break;
        case '#':
            visitor.HashPlace();
            break;
        case '.':
            visitor.Point();
            break;
        case ',':
            visitor.Comma();
            break;
        case ';':
            return at;
        case '\'':
        case '"': {
            std::size_t close = pos;
            while (close < size && text[close] != c)
                ++close;
            visitor.Literal(std::string_view(text + pos, close - pos));
            pos = close < size ? close + 1 : size;
            break;
        }
        case 'E':
        case 'e':
            if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
                const char sign = text[pos++];
                int run = 0;
                for (; pos < size && text[pos] == '0'; ++pos)
                    run += run < 4 ? 1 : 0;
                visitor.Exponent(c, sign, run == 0 ? 1 : run);
                break;
            }
            visitor.Literal(std::string_view(text + at, 1));
            break;
        default:
            visitor.Literal(std::string_view(text + at, 1));
            break;
        }
    }
    return size;
}

// What a section holds. Digit places are numbered from 0 in order of appearance.
struct SectionLayout {
    std::int64_t digitPlaces;
    std::int64_t integerPlaces;  // digit places in front of the first full stop
    std::int64_t firstZero;      // number of the first '0' place, -1 when there is none
    std::int64_t lastZeroEnd;    // number of the last '0' place plus one, 0 when none
    std::int64_t exponentTokens; // E+ / E- marks
    bool grouping;
    bool scientific;
    // Digit places and nothing else but commas and one full stop: '#' integer places in front
    // of '0' integer places, '0' decimal places, one digit place at least. Such a section
    // shows a number as a fixed-point integer would, which the formatter does the short way.
    bool plain;
};

struct Section {
    std::string_view text;
    SectionLayout layout;
};

// Reads the up to three sections of a mask, split at semicolons outside quoted text (whatever
// follows a third semicolon is dropped), each with its layout. Returns how many there are: an
// empty mask has one, empty; "0;" has two.
int ReadSections(std::string_view mask, Section (&sections)[3]);

// The layout of one section on its own.
SectionLayout ScanSection(std::string_view section);

// A mask read once and kept: its sections with their layouts, and the elements of each as a
// list that Replay hands to a visitor exactly as ReadSection would, without reading the mask
// again. Formatting goes through the same mask time after time (a label keeps its mask), and
// reading it is a good part of the work. Holds masks of up to kCapacity characters (the
// label's hold 25). Not copyable: the sections point into its own copy of the mask.
class CompiledMask {
public:
    static constexpr std::size_t kCapacity = 32;

    constexpr CompiledMask() = default;
    CompiledMask(const CompiledMask&) = delete;
    CompiledMask& operator=(const CompiledMask&) = delete;

    // True when it holds `mask` (the same characters), after reading it when it held another;
    // false, holding nothing, when the mask is longer than kCapacity.
    bool Hold(std::string_view mask) {
        if (holding_ && mask.size() == size_) {
            std::size_t i = 0;
            while (i < size_ && mask[i] == text_[i])
                ++i;
            if (i == size_)
                return true;
        }
        return Read(mask);
    }

    int SectionCount() const { return count_; }
    const Section* Sections() const { return sections_; }

    template <class Visitor> void Replay(int section, Visitor& visitor) const {
        for (int i = first_[section]; i < first_[section + 1]; ++i) {
            const Element& e = elements_[i];
            switch (e.kind) {
            case Element::ZeroPlace:
                visitor.ZeroPlace();
                break;
            case Element::HashPlace:
                visitor.HashPlace();
                break;
            case Element::Point:
                visitor.Point();
                break;
            case Element::Comma:
                visitor.Comma();
                break;
            case Element::Literal:
                visitor.Literal(std::string_view(text_ + e.offset, e.length));
                break;
            case Element::Exponent:
                visitor.Exponent(e.letter, e.sign, e.minDigits);
                break;
            }
        }
    }

private:
    bool Read(std::string_view mask);

    struct Element {
        enum Kind : std::uint8_t { ZeroPlace, HashPlace, Point, Comma, Literal, Exponent };
        Kind kind = ZeroPlace;
        char letter = 0;
        char sign = 0;
        std::uint8_t minDigits = 0;
        std::uint8_t offset = 0; // literal: its characters in text_
        std::uint8_t length = 0;
    };
    friend struct ElementRecorder;

    char text_[kCapacity] = {};
    std::size_t size_ = 0;
    bool holding_ = false;
    int count_ = 0;
    Section sections_[3] = {};
    int first_[4] = {}; // the elements of section i are first_[i] to first_[i + 1] - 1
    Element elements_[kCapacity] = {}; // every element takes one character or more
};

} // namespace numtools::rtl::detail
