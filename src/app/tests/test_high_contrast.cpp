/*
 * Checks two halves of high-contrast support. The first passes palettes, with or without a wish
 * for dark or light, to app::HighContrastColours and measures the contrast of what comes back. The
 * second, off Windows, builds XSETTINGS data byte by byte with SettingsData and asks
 * app::XSettingsString for one setting, expecting an empty optional whenever no complete string of
 * that name can be reached. The builder keeps the announced count in step with the settings added,
 * so that a test has to falsify it on purpose.
 */
#include "app/internal/contrast.h"
#ifndef Q_OS_WIN
#include "app/internal/xsettings.h"
#endif

#include <QGuiApplication>
#include <QTest>

#include <optional>
#include <string>

// The colours the window takes while the desktop asks for high contrast, and, off Windows, the
// reading of the XSETTINGS manager's data that tells it a high-contrast theme is asked for.
namespace {

// The one-colour constructor derives the remaining roles from the background; the loop then sets
// the five pairs. setColor without a group writes the active, inactive and disabled groups alike.
QPalette Pair(const QColor& background, const QColor& text) {
    QPalette colours(background);
    for (const auto& [back, ink] : {std::pair(QPalette::Window, QPalette::WindowText),
                                    std::pair(QPalette::Base, QPalette::Text),
                                    std::pair(QPalette::Button, QPalette::ButtonText),
                                    std::pair(QPalette::Highlight, QPalette::HighlightedText),
                                    std::pair(QPalette::ToolTipBase, QPalette::ToolTipText)}) {
        colours.setColor(back, background);
        colours.setColor(ink, text);
    }
    return colours;
}

#ifndef Q_OS_WIN
// The XSETTINGS protocol's data, written field by field as a manager writes it.
class SettingsData {
public:
    // The header is one byte for the order (1 for most significant first), three unused bytes, a
    // serial and the number of settings. The count therefore stands at offset 1 + 3 + 4 = 8, and
    // data without settings is 12 bytes long. It starts at zero and is overwritten as settings are
    // added.
    explicit SettingsData(bool bigEndian) : bigEndian_(bigEndian) {
        data_ += static_cast<char>(bigEndian ? 1 : 0);
        data_.append(3, '\0');
        Number(4, 7); // serial
        countAt_ = data_.size();
        Number(4, 0);
    }

    // The length written is that of the value alone, without its padding: "Sans 10" announces 7
    // and takes 8 bytes. Returning the object lets settings be chained in the order they should
    // appear.
    SettingsData& String(std::string_view name, std::string_view value) {
        Header(1, name);
        Number(4, static_cast<std::uint32_t>(value.size()));
        Padded(value);
        return Counted();
    }
    SettingsData& Integer(std::string_view name, std::uint32_t value) {
        Header(0, name);
        Number(4, value);
        return Counted();
    }
    // A colour is four 16-bit channels, so its eight bytes need neither a length nor padding.
    SettingsData& Colour(std::string_view name) {
        Header(2, name);
        data_.append(8, '\x7f');
        return Counted();
    }
    // The protocol defines types 0, 1 and 2 only. A reader that meets 9 cannot tell how long the
    // value is, and so cannot find the next setting.
    SettingsData& Unknown(std::string_view name) {
        Header(9, name);
        Number(4, 0);
        return Counted();
    }
    // The count of settings the data announces, whatever follows.
    SettingsData& Announce(std::uint32_t count) {
        // Call this last: a setting added afterwards raises the count by one, and 0xffffffff would
        // wrap round to 0.
        count_ = count;
        Patch();
        return *this;
    }

    std::string Bytes() const { return data_; }

private:
    // Takes the bytes from the high end or the low end. The length 13 in two bytes becomes 00 0D
    // with the most significant first (shifts 8, then 0) and 0D 00 otherwise.
    std::string Encoded(int bytes, std::uint32_t value) const {
        std::string encoded;
        for (int i = 0; i < bytes; ++i)
            encoded += static_cast<char>(value >> (8 * (bigEndian_ ? bytes - 1 - i : i)) & 0xff);
        return encoded;
    }
    void Number(int bytes, std::uint32_t value) { data_ += Encoded(bytes, value); }
    // Fills up to a multiple of four with zero bytes. A text of 13 gets (4 - 1) % 4 = 3; one of 12
    // gets (4 - 0) % 4 = 0, where the outer remainder avoids four needless bytes.
    void Padded(std::string_view text) {
        data_ += text;
        data_.append((4 - text.size() % 4) % 4, '\0');
    }
    // Common start of every setting: type, one unused byte, length of the name, padded name and
    // serial. For a name of 13 characters that makes 1 + 1 + 2 + 16 + 4 = 24 bytes.
    void Header(std::uint8_t type, std::string_view name) {
        data_ += static_cast<char>(type);
        data_ += '\0';
        Number(2, static_cast<std::uint32_t>(name.size()));
        Padded(name);
        Number(4, 3); // last change's serial
    }
    SettingsData& Counted() {
        ++count_;
        Patch();
        return *this;
    }
    // Replaces four bytes by four, so nothing behind the count moves and countAt_ stays valid.
    void Patch() { data_.replace(countAt_, 4, Encoded(4, count_)); }

    bool bigEndian_;
    std::string data_;
    std::size_t countAt_ = 0;
    std::uint32_t count_ = 0;
};

const char* const kTheme = "Net/ThemeName";
#endif

} // namespace

// The macro has to stand outside any namespace and before the type is used as a test column.
Q_DECLARE_METATYPE(std::optional<bool>)
#ifndef Q_OS_WIN
Q_DECLARE_METATYPE(std::optional<std::string>)
#endif

class TestHighContrast : public QObject {
    Q_OBJECT

private slots:
    // Every text of the result at 7:1 or more against its own background in every colour group;
    // the user's own pairs kept where they already are, and the ground as dark or light as
    // asked.
    void highContrastColours_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<std::optional<bool>>("dark");
        QTest::addColumn<bool>("keepsWindow");
        QTest::addColumn<bool>("darkWindow");
        // An empty wish leaves the choice to the palette, whose own light ground is already good
        // enough to keep.
        QTest::newRow("Qt's light palette")
            << QPalette(QColor(0xef, 0xef, 0xef)) << std::optional<bool>() << true << false;
        QTest::newRow("yellow on black")
            << Pair(Qt::black, Qt::yellow) << std::optional<bool>() << true << true;
        QTest::newRow("white on blue")
            << Pair(Qt::blue, Qt::white) << std::optional<bool>() << true << true;
        // Black on pure blue reaches only about 2.4:1, whereas white reaches about 8.6:1. The
        // ground can therefore stay while the text has to change, which also makes the window the
        // darker of the two.
        QTest::newRow("black on blue")
            << Pair(Qt::blue, Qt::black) << std::optional<bool>() << true << true;
        // On this grey even black (about 4.7:1) and white (about 4.5:1) miss 7:1, so no text
        // colour can save the ground and it must be replaced, here by a light one.
        QTest::newRow("grey on grey") << Pair(QColor(0x77, 0x77, 0x77), QColor(0x99, 0x99, 0x99))
                                      << std::optional<bool>() << false << false;
        // A wish that contradicts the palette costs the user's ground, even where its contrast was
        // sufficient. The last row shows that a wish the palette already meets changes nothing.
        QTest::newRow("light palette, dark asked")
            << QPalette(QColor(0xef, 0xef, 0xef)) << std::optional<bool>(true) << false << true;
        QTest::newRow("yellow on black, light asked")
            << Pair(Qt::black, Qt::yellow) << std::optional<bool>(false) << false << false;
        QTest::newRow("yellow on black, dark asked")
            << Pair(Qt::black, Qt::yellow) << std::optional<bool>(true) << true << true;
    }
    void highContrastColours() {
        QFETCH(QPalette, palette);
        QFETCH(std::optional<bool>, dark);
        QFETCH(bool, keepsWindow);
        QFETCH(bool, darkWindow);
        const QPalette colours = app::HighContrastColours(palette, dark);
        // A palette holds separate colours for each group, so a result that is right for the
        // active window could still fail for a disabled control.
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (const auto& [back, ink] :
                 {std::pair(QPalette::Window, QPalette::WindowText),
                  std::pair(QPalette::Base, QPalette::Text),
                  std::pair(QPalette::Button, QPalette::ButtonText),
                  std::pair(QPalette::Highlight, QPalette::HighlightedText),
                  std::pair(QPalette::ToolTipBase, QPalette::ToolTipText)}) {
                const double ratio =
                    app::ContrastRatio(colours.color(group, back), colours.color(group, ink));
                QVERIFY2(ratio >= 7.0, qPrintable(QStringLiteral("group %1, role %2: %3:1")
                                                      .arg(group)
                                                      .arg(back)
                                                      .arg(ratio, 0, 'f', 2)));
            }
        const QColor window = colours.color(QPalette::Active, QPalette::Window);
        QCOMPARE(window == palette.color(QPalette::Active, QPalette::Window), keepsWindow);
        // Dark is judged by comparing the ground with its own text, not with a fixed threshold, so
        // pure blue under white counts as dark.
        QCOMPARE(app::RelativeLuminance(window) <
                     app::RelativeLuminance(colours.color(QPalette::Active, QPalette::WindowText)),
                 darkWindow);
    }

#ifndef Q_OS_WIN
    // The theme's name wherever it stands among other settings and in either byte order; none
    // where it is missing, not a string, or beyond data that ends or cannot be read.
    void xsettingsString_data() {
        // The expected value tells two outcomes apart: an empty optional when no string was found,
        // and an optional holding "" when the setting exists but is empty.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<std::optional<std::string>>("theme");
        const auto bytes = [](const SettingsData& data) {
            const std::string raw = data.Bytes();
            // The size is passed along because the data is full of zero bytes, at the first of
            // which a plain C string would end.
            return QByteArray(raw.data(), static_cast<qsizetype>(raw.size()));
        };
        const std::optional<std::string> high("HighContrast");
        for (const bool big : {false, true}) {
            const char* order = big ? "most significant byte first" : "least significant first";
            QTest::addRow("alone, %s", order)
                << bytes(SettingsData(big).String(kTheme, "HighContrast")) << high;
            // One setting of each known type comes first, with names of 7, 9 and 12 characters.
            // The reader has to skip each value by its own size and each name with its padding to
            // arrive at the theme.
            QTest::addRow("after others, %s", order) << bytes(SettingsData(big)
                                                                  .Integer("Xft/DPI", 147456)
                                                                  .Colour("Gtk/Color")
                                                                  .String("Gtk/FontName", "Sans 10")
                                                                  .String(kTheme, "HighContrast"))
                                                     << high;
        }
        QTest::newRow("an empty name")
            << bytes(SettingsData(false).String(kTheme, "")) << std::optional<std::string>("");
        QTest::newRow("another setting of that prefix")
            << bytes(SettingsData(false).String("Net/ThemeNameX", "HighContrast"))
            << std::optional<std::string>();
        QTest::newRow("an integer of that name")
            << bytes(SettingsData(false).Integer(kTheme, 1)) << std::optional<std::string>();
        // The wanted string is there and intact, but lies behind a value of unknown length, so
        // nothing is expected.
        QTest::newRow("after a setting of an unknown type")
            << bytes(SettingsData(false).Unknown("Future/Kind").String(kTheme, "HighContrast"))
            << std::optional<std::string>();
        // One setting is present and over four thousand million are announced: the end of the
        // data, not the count, has to stop the reading.
        QTest::newRow("more settings announced than there are")
            << bytes(SettingsData(false).Integer("Xft/DPI", 1).Announce(0xffffffffu))
            << std::optional<std::string>();
        QTest::newRow("none") << QByteArray() << std::optional<std::string>();
        // Every cut of the data short of its end, the value's last padding byte included.
        const QByteArray whole =
            bytes(SettingsData(true).Integer("Xft/DPI", 1).String(kTheme, "HighContrastInverse"));
        // The data is 12 + 20 + 48 = 80 bytes long, which gives 80 rows for the lengths 0 to 79.
        // The value has 19 characters and one padding byte, so the last row lacks nothing but that
        // byte and must still find no theme.
        for (qsizetype length = 0; length < whole.size(); ++length)
            QTest::addRow("cut at %lld of %lld", static_cast<long long>(length),
                          static_cast<long long>(whole.size()))
                << whole.first(length) << std::optional<std::string>();
        QTest::newRow("whole") << whole << std::optional<std::string>("HighContrastInverse");
    }
    void xsettingsString() {
        QFETCH(QByteArray, data);
        QFETCH(std::optional<std::string>, theme);
        // The view is built with an explicit size, so a cut row really ends where it was cut and
        // zero bytes inside it do not shorten it.
        QCOMPARE(
            app::XSettingsString(
                std::string_view(data.constData(), static_cast<std::size_t>(data.size())), kTheme),
            theme);
    }
#endif
};

// The application object is made before the test object and outlives it. A QGuiApplication is
// enough, as palettes are used here but no widgets.
int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    TestHighContrast test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_high_contrast.moc"
