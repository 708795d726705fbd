#include "app/application.h"
#include "app/internal/contrast.h"
#include "app/internal/tarvelle_style.h"
#include "app/tarvelle.h"
#include "test_palettes.h"
#include "test_settings.h"
#include "window_controls.h"

#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

#include <memory>

// The window's design under every style and palette, as a table: ctest runs it offscreen, with
// only the fall-back font, and on Xvfb under openbox at every screen size and scale factor, where
// the window manager's frame must lie on the screen too.
namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
// Fusion shades the group's inside a little.
constexpr int kShade = 8;

enum class Colours { Desktop, Style, Dark, HighContrast };

QPalette DarkPalette() {
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

bool Near(const QColor& shown, const QColor& expected, int tolerance) {
    return qAbs(shown.red() - expected.red()) <= tolerance &&
           qAbs(shown.green() - expected.green()) <= tolerance &&
           qAbs(shown.blue() - expected.blue()) <= tolerance;
}

// A widget's pixels in device pixels, as the screen shows them.
QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor PixelAt(const QImage& image, QPointF logical) {
    const qreal ratio = image.devicePixelRatio();
    return QColor(image.pixel(qFloor(logical.x() * ratio), qFloor(logical.y() * ratio)));
}

QRect InDevicePixels(const QImage& image, const QRect& logical) {
    const qreal ratio = image.devicePixelRatio();
    return QRect(qCeil(logical.x() * ratio), qCeil(logical.y() * ratio),
                 qFloor(logical.width() * ratio), qFloor(logical.height() * ratio)) &
           image.rect();
}

QColor Background(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > mostCount)
            std::tie(most, mostCount) = std::pair(it.key(), it.value());
    return QColor(most);
}

// The strongest contrast of any pixel in the area against `background`.
double StrongestContrast(const QImage& image, const QRect& area, const QColor& background) {
    double strongest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = qMax(strongest, app::ContrastRatio(QColor(image.pixel(x, y)), background));
    return strongest;
}

struct Ink {
    int shown = 0; // at the control's width
    int whole = 0; // with room to spare
};

// Pixels that stand out by 3:1 or more from the background of their row, in the control's rows
// between its frames: what the caption's glyphs cover, at the control's width and 80 pixels
// wider. A row at a time, since a face may be a gradient of one colour a row (Fusion's buttons);
// each row's background is its commonest colour in the wider control, where the spare room
// outnumbers the glyphs even in a row that crosses their strokes.
Ink InkPixels(QWidget* control) {
    const int edge = qobject_cast<QLabel*>(control) ? 0 : 4;
    const QImage shown = Grab(control);
    control->resize(control->width() + 80, control->height());
    const QImage whole = Grab(control);
    control->resize(control->width() - 80, control->height());
    const QRect rows = InDevicePixels(whole, control->rect().adjusted(0, edge, 80, -edge));
    auto count = [](const QImage& image, int y, const QColor& background) {
        int ink = 0;
        for (int x = 0; x < image.width(); ++x)
            if (app::ContrastRatio(QColor(image.pixel(x, y)), background) >= 3.0)
                ++ink;
        return ink;
    };
    Ink ink;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        const QColor background = Background(whole, QRect(rows.left(), y, rows.width(), 1));
        ink.shown += count(shown, y, background);
        ink.whole += count(whole, y, background);
    }
    return ink;
}

QRect RadioCaption(QRadioButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect caption =
        button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    return caption.adjusted(0, 2, -2, -2) & button->rect().adjusted(2, 2, -2, -2);
}

QRect RadioIndicator(QRadioButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
}

} // namespace

class TestWindowDesign : public QObject {
    Q_OBJECT

private:
    rtl::ScopedRegionalSettings settings_{TestSettings()};
    QString desktopStyle_;
    QPalette desktopPalette_;
    std::unique_ptr<app::TTarvelle> window_;

    void ShowWindow(const QString& style, Colours colours) {
        QApplication::setStyle(new app::TarvelleStyle(style));
        switch (colours) {
        case Colours::Desktop:
            QApplication::setPalette(desktopPalette_);
            break;
        case Colours::Style:
            QApplication::setPalette(QApplication::style()->standardPalette());
            break;
        case Colours::Dark:
            QApplication::setPalette(DarkPalette());
            break;
        case Colours::HighContrast:
            QApplication::setPalette(HighContrastPalette());
            break;
        }
        window_ = std::make_unique<app::TTarvelle>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    QWidget* Control(const char* name) const {
        auto* control = window_->findChild<QWidget*>(QString::fromLatin1(name));
        if (!control)
            qFatal("the window has no control named %s", name);
        return control;
    }

    void VerifyColourAt(const char* name, QPointF at, const QColor& expected, int tolerance = 0) {
        QWidget* control = Control(name);
        const QColor shown = PixelAt(Grab(control), at);
        QVERIFY2(Near(shown, expected, tolerance),
                 qPrintable(QStringLiteral("%1 at (%2, %3) is %4, not %5")
                                .arg(name)
                                .arg(at.x())
                                .arg(at.y())
                                .arg(shown.name(), expected.name())));
    }

    // The text within the area against the background that covers most of it.
    void VerifyReadable(QWidget* control, const QRect& area, const QString& what) {
        const QImage image = Grab(control);
        const QRect pixels = InDevicePixels(image, area);
        const QColor background = Background(image, pixels);
        const double contrast = StrongestContrast(image, pixels, background);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2:1 on %3")
                                                 .arg(what)
                                                 .arg(contrast, 0, 'f', 2)
                                                 .arg(background.name())));
    }

private slots:
    // ctest says which style and whether dark colours the desktop's theme gives, so that a theme
    // that did not load cannot pass for one that did.
    void initTestCase() {
        desktopStyle_ = qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name();
        desktopPalette_ = QApplication::palette();
        const QString expectedStyle = qEnvironmentVariable("TARVELLE_DESKTOP_STYLE");
        if (!expectedStyle.isEmpty()) {
            // qt6ct's style is a proxy of the one it is set to.
            const QStyle* style = QApplication::style();
            while (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
                style = proxy->baseStyle();
            QCOMPARE(style->name().toLower(), expectedStyle);
        }
        if (qEnvironmentVariableIsSet("TARVELLE_DESKTOP_DARK"))
            QVERIFY(app::RelativeLuminance(desktopPalette_.color(QPalette::Window)) <
                    app::RelativeLuminance(desktopPalette_.color(QPalette::WindowText)));
    }
    void cleanup() { window_.reset(); }

    void design_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<Colours>("colours");
        QTest::newRow("desktop") << desktopStyle_ << Colours::Desktop;
        const QStringList available = QStyleFactory::keys();
        for (const char* style : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"}) {
            // Adwaita is a Linux desktop's style: on Windows its rows are skipped in design().
#ifndef Q_OS_WIN
            if (!available.contains(QLatin1String(style), Qt::CaseInsensitive))
                qFatal("no %s style: is adwaita-qt6 installed?", style);
#endif
            for (const auto& [name, colours] :
                 {std::pair("own colours", Colours::Style), std::pair("dark", Colours::Dark),
                  std::pair("high contrast", Colours::HighContrast)})
                QTest::addRow("%s, %s", style, name) << QString::fromLatin1(style) << colours;
        }
    }
    void design() {
        QFETCH(QString, style);
        QFETCH(Colours, colours);
#ifdef Q_OS_WIN
        if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
            QSKIP(qPrintable(style + QStringLiteral(" is a Linux desktop's style: Qt for Windows "
                                                    "has none")));
#endif
        ShowWindow(style, colours);
        const WindowControls window(*window_);

        // The designed colours, whatever the style makes of the palette.
        VerifyColourAt("clientArea", {3, 3}, kBlue);
        VerifyColourAt("rgJour", {window.rgJour->width() - 4.0, window.rgJour->height() / 2.0},
                       kBlue, kShade);
        VerifyColourAt("Heure", {0, 0}, kWhite);
        VerifyColourAt("Tarvelle1", {0, 0}, kWhite);
        VerifyColourAt("rbCreuses", {window.rbCreuses->width() - 1.0, 0}, kWhite);
        VerifyColourAt("nlCout", {3, 3}, kWhite);

        // Captions and the edits' texts whole: a wider control shows no more of them.
        for (const char* name :
             {"Heure", "Duree", "Tarvelle1", "rbCreuses", "bnCalcul", "edHeure", "edDuree"}) {
            const Ink ink = InkPixels(Control(name));
            QVERIFY2(ink.whole <= ink.shown,
                     qPrintable(QStringLiteral("%1 shows %2 of %3 ink pixels")
                                    .arg(name)
                                    .arg(ink.shown)
                                    .arg(ink.whole)));
        }

        // Text on the fixed white boxes is dark; on the blue it follows the theme, and reads
        // under a dark or high-contrast one.
        window.nlCout->SetValue(4.68L);
        for (const char* name : {"Heure", "Duree", "Tarvelle1"})
            VerifyReadable(Control(name), Control(name)->rect(), QString::fromLatin1(name));
        VerifyReadable(window.rbCreuses, RadioCaption(window.rbCreuses), "rbCreuses");
        VerifyReadable(window.nlCout, window.nlCout->rect().adjusted(2, 2, -2, -2), "nlCout");
        const QPalette palette = QApplication::palette();
        if (app::RelativeLuminance(palette.color(QPalette::Window)) <
            app::RelativeLuminance(palette.color(QPalette::WindowText))) {
            for (int day = 0; day < window.rgJour->Items().size(); ++day) {
                QRadioButton* item = window.rgJour->Item(day);
                VerifyReadable(item, RadioCaption(item), item->text());
            }
            const int titleHeight = window.rgJour->fontMetrics().height();
            VerifyReadable(window.rgJour, QRect(12, 0, 100, titleHeight), "the group's title");
        }

        // The clear indicator's ring stands out against its white box.
        window.edHeure->setText(QStringLiteral("08:00"));
        QVERIFY(!window.rbCreuses->Checked());
        const QImage indicator = Grab(window.rbCreuses);
        const double ring = StrongestContrast(
            indicator, InDevicePixels(indicator, RadioIndicator(window.rbCreuses)), kWhite);
        QVERIFY2(ring >= 3.0, qPrintable(QStringLiteral("ring %1:1").arg(ring, 0, 'f', 2)));

        // Under a window manager the whole frame, title bar included, lies on the screen.
        if (!qEnvironmentVariableIsSet("TARVELLE_WINDOW_MANAGER"))
            return;
        QTRY_VERIFY(!window_->windowHandle()->frameMargins().isNull());
        const QRect available = window_->screen()->availableGeometry();
        // A frame larger than the window allowed for is placed again once the window is framed.
        QTRY_VERIFY2(available.contains(window_->frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                    .arg(window_->frameGeometry().x())
                                    .arg(window_->frameGeometry().y())
                                    .arg(window_->frameGeometry().width())
                                    .arg(window_->frameGeometry().height())
                                    .arg(available.width())
                                    .arg(available.height())));
        // Cut to the screen, the window shows the rest through its scroll bars.
        const QWidget* contents = window.scrollArea->widget();
        if (window.scrollArea->width() < contents->minimumWidth())
            QTRY_VERIFY(window.scrollArea->horizontalScrollBar()->isVisible());
        if (window.scrollArea->height() < contents->minimumHeight())
            QTRY_VERIFY(window.scrollArea->verticalScrollBar()->isVisible());
    }

    // Every control is drawn in one of the design's sans-serif faces, even where fontconfig has
    // no rules to tell a sans face from a maths or a serif one.
    void drawsInASansFace() {
        ShowWindow(desktopStyle_, Colours::Desktop);
        const QStringList sans = {QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                  QStringLiteral("DejaVu Sans")};
        for (const QWidget* control : window_->findChildren<QWidget*>()) {
            const QString family = QFontInfo(control->font()).family();
            QVERIFY2(!control->isVisible() || sans.contains(family),
                     qPrintable(control->objectName() + " is drawn in " + family));
        }
    }

    // The window loads the faces it draws with and no other: the design font's, or the
    // fall-back's where it is missing. FreeType maps each face that it opens.
    void loadsOnlyTheFacesItDrawsWith() {
#ifdef Q_OS_WIN
        QSKIP("Windows's font engine, not FreeType, opens the faces: no mapped face files to read");
#endif
        ShowWindow(desktopStyle_, Colours::Desktop);
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QStringList faces;
        for (const QByteArray& line : maps.readAll().split('\n'))
            if (line.endsWith(".ttf") || line.endsWith(".otf"))
                faces << QString::fromUtf8(line.mid(line.lastIndexOf('/') + 1));
        faces.removeDuplicates();
        const QString family = QFontInfo(Control("Heure")->font()).family();
        QVERIFY2(!faces.isEmpty(), "no face mapped: cannot tell which faces are loaded");
        for (const QString& face : faces)
            QVERIFY2(face.startsWith(QString(family).remove(QLatin1Char(' '))),
                     qPrintable(face + " loaded, the window draws in " + family));
    }
};

int main(int argc, char* argv[]) {
    app::TApplication application(argc, argv);
    TestWindowDesign test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_design.moc"
