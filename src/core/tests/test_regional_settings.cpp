#include "numtools/rtl/regional_settings.h"

#include "core/internal/thousand_separator.h"

#include <gtest/gtest.h>

namespace {

using numtools::rtl::RegionalSettings;

TEST(RegionalSettings, ScopedSettingsRestoreThePreviousSet) {
    const RegionalSettings before = numtools::rtl::CurrentRegionalSettings();
    RegionalSettings odd;
    odd.decimalSeparator = '?';
    odd.thousandSeparator = '~';
    odd.timeAmString.clear();
    {
        numtools::rtl::ScopedRegionalSettings scope(odd);
        EXPECT_EQ(numtools::rtl::CurrentRegionalSettings(), odd);
        {
            numtools::rtl::ScopedRegionalSettings inner(RegionalSettings{});
            EXPECT_EQ(numtools::rtl::CurrentRegionalSettings(), RegionalSettings{});
        }
        EXPECT_EQ(numtools::rtl::CurrentRegionalSettings(), odd);
    }
    EXPECT_EQ(numtools::rtl::CurrentRegionalSettings(), before);
}

// A locale's digit-grouping separator, in UTF-8, under the decimal separator already read.
struct GroupingRow {
    const char* name;
    const char* grouping;
    char decimal;
    char thousands;
};

// One byte is kept, one multi-byte space becomes ' ', and the rest falls back on the mark that the
// decimal separator leaves free: U+2019 gives ',' under '.', but '.' under ','.
constexpr GroupingRow kGroupingRows[] = {
    {"full stop", ".", ',', '.'},
    {"space", " ", ',', ' '},
    {"apostrophe", "'", '.', '\''},
    // One byte, even the decimal separator itself, is the locale's own choice.
    {"comma under a comma", ",", ',', ','},
    {"no-break space U+00A0", "\u00A0", ',', ' '},
    {"ogham space mark U+1680", "\u1680", ',', ' '},
    {"en quad U+2000", "\u2000", ',', ' '},
    {"figure space U+2007", "\u2007", ',', ' '},
    {"thin space U+2009", "\u2009", '.', ' '},
    {"hair space U+200A", "\u200A", ',', ' '},
    {"narrow no-break space U+202F", "\u202F", ',', ' '},
    {"medium mathematical space U+205F", "\u205F", ',', ' '},
    {"ideographic space U+3000", "\u3000", ',', ' '},
    // No space separators: the zero-width space, the word joiner, a space followed by more.
    {"zero-width space U+200B", "\u200B", '.', ','},
    {"word joiner U+2060", "\u2060", ',', '.'},
    {"two spaces", "  ", '.', ','},
    {"U+00A0 and a letter", "\u00A0x", '.', ','},
    {"U+2019 under a full stop", "\u2019", '.', ','},
    {"U+2019 under a comma", "\u2019", ',', '.'},
    {"Arabic U+066C", "\u066C", '.', ','},
    {"empty under a full stop", "", '.', ','},
    {"empty under a comma", "", ',', '.'},
};

TEST(RegionalSettings, ThousandSeparatorOfALocale) {
    for (const GroupingRow& row : kGroupingRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(numtools::rtl::detail::ThousandSeparatorOf(row.grouping, row.decimal),
                  row.thousands);
    }
}

} // namespace
