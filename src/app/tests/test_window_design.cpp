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
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

#include <climits>
#ifndef Q_OS_WIN
#include <signal.h>
#endif
#include <memory>
#include <utility>

// The window's design under every style and palette, as a table: ctest runs it offscreen, with
// only the fall-back font, and on Xvfb under openbox at every screen size and scale factor, where
// the window manager's frame must lie on the screen too, at 144 dpi with high-DPI scaling off,
// and while the desktop asks for high contrast.
namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);

// What the desktop that ctest starts the test on asks for: "light" or "dark" high contrast
// (TARVELLE_DESKTOP_HIGH_CONTRAST), or nothing.
QString HighContrastAsked() {
    return qEnvironmentVariable("TARVELLE_DESKTOP_HIGH_CONTRAST");
}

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
    int shown = 0;           // at the control's width
    int whole = 0;           // with room to spare
    int shownLeft = INT_MAX; // the first column of ink, in device pixels
    int wholeLeft = INT_MAX;
    int wholeWidth = 0; // from the first column of ink to the last, with room to spare
};

// Pixels that stand out by 3:1 or more from the background of their row, in the control's rows
// between its frames: what the caption's glyphs cover, at the control's width and 80 pixels
// wider. A row at a time, since a face may be a gradient of one colour a row (Fusion's buttons);
// each row's background is its commonest colour in the wider control, where the spare room
// outnumbers the glyphs even in a row that crosses their strokes. Columns within 4 pixels of the
// sides, where the frames are, count for the totals but not for where the ink lies.
Ink InkPixels(QWidget* control) {
    const int edge = qobject_cast<QLabel*>(control) ? 0 : 4;
    const QImage shown = Grab(control);
    control->resize(control->width() + 80, control->height());
    const QImage whole = Grab(control);
    control->resize(control->width() - 80, control->height());
    const QRect rows = InDevicePixels(whole, control->rect().adjusted(0, edge, 80, -edge));
    const int side = qCeil(4 * whole.devicePixelRatio());
    Ink ink;
    int wholeRight = -1;
    auto count = [side](const QImage& image, int y, const QColor& background, int& total, int& left,
                        int* right) {
        for (int x = 0; x < image.width(); ++x) {
            if (app::ContrastRatio(QColor(image.pixel(x, y)), background) < 3.0)
                continue;
            ++total;
            if (x < side || x >= image.width() - side)
                continue;
            left = qMin(left, x);
            if (right)
                *right = qMax(*right, x);
        }
    };
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        const QColor background = Background(whole, QRect(rows.left(), y, rows.width(), 1));
        count(shown, y, background, ink.shown, ink.shownLeft, nullptr);
        count(whole, y, background, ink.whole, ink.wholeLeft, &wholeRight);
    }
    ink.wholeWidth = qMax(0, wholeRight - ink.wholeLeft + 1);
    return ink;
}

// The ink of a boxed text (the price) at the box's size and with room to spare on every side,
// inside its frame; each image's rows against their own commonest colour, the box's.
std::pair<int, int> BoxedInk(QWidget* control) {
    auto count = [](const QImage& image) {
        const qreal ratio = image.devicePixelRatio();
        const QRect inside = image.rect().adjusted(qCeil(4 * ratio), qCeil(4 * ratio),
                                                   -qCeil(4 * ratio), -qCeil(4 * ratio));
        int ink = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const QColor background = Background(image, QRect(inside.left(), y, inside.width(), 1));
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (app::ContrastRatio(QColor(image.pixel(x, y)), background) >= 3.0)
                    ++ink;
        }
        return ink;
    };
    const int shown = count(Grab(control));
    control->resize(control->size() + QSize(80, 40));
    const int whole = count(Grab(control));
    control->resize(control->size() - QSize(80, 40));
    return {shown, whole};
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
    numtools::rtl::ScopedRegionalSettings settings_{TestSettings()};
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

    // The text within the area against the background that covers most of it: 4.5:1, or 7:1
    // while the desktop asks for high contrast.
    void VerifyReadable(QWidget* control, const QRect& area, const QString& what) {
        VerifyReadable(control, area, what,
                       HighContrastAsked().isEmpty() ? 4.5 : app::kHighContrastText);
    }
    void VerifyReadable(QWidget* control, const QRect& area, const QString& what, double least) {
        const QImage image = Grab(control);
        const QRect pixels = InDevicePixels(image, area);
        const QColor background = Background(image, pixels);
        const double contrast = StrongestContrast(image, pixels, background);
        QVERIFY2(contrast >= least, qPrintable(QStringLiteral("%1: %2:1 on %3")
                                                   .arg(what)
                                                   .arg(contrast, 0, 'f', 2)
                                                   .arg(background.name())));
    }

    // The focus, moved from `elsewhere` to the control, changes at least as many of its pixels
    // as half a frame round it by 3:1 or more: a focus cue that can be seen.
    void VerifyFocusVisible(QWidget* control, QWidget* elsewhere) {
        elsewhere->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(elsewhere->hasFocus());
        const QImage before = Grab(control);
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        const QImage after = Grab(control);
        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (app::ContrastRatio(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))) >=
                    3.0)
                    ++changed;
        QVERIFY2(changed >= after.width() + after.height(),
                 qPrintable(QStringLiteral("the focus on %1 changes %2 pixels by 3:1 of %3x%4")
                                .arg(control->objectName())
                                .arg(changed)
                                .arg(after.width())
                                .arg(after.height())));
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

        // The designed colours whatever the style makes of the palette, a palette picked by
        // hand included; the user's own while the desktop asks for high contrast.
        const QString highContrast = HighContrastAsked();
        const QColor ground =
            highContrast.isEmpty() ? kBlue : window_->palette().color(QPalette::Window);
        const QColor box = highContrast.isEmpty() ? kWhite : ground;
        const QColor indicatorBox =
            highContrast.isEmpty()
                ? kWhite
                : window.rbCreuses->palette().color(window.rbCreuses->backgroundRole());
        if (!highContrast.isEmpty()) {
            QCOMPARE(app::RelativeLuminance(ground) <
                         app::RelativeLuminance(window_->palette().color(QPalette::WindowText)),
                     highContrast == QLatin1String("dark"));
            QVERIFY2(ground != kBlue, "the window stays blue under high contrast");
        }
        VerifyColourAt("clientArea", {3, 3}, ground);
        VerifyColourAt("rgJour", {window.rgJour->width() - 4.0, window.rgJour->height() / 2.0},
                       ground);
        VerifyColourAt("Heure", {0, 0}, box);
        VerifyColourAt("Tarvelle1", {0, 0}, box);
        VerifyColourAt("rbCreuses", {window.rbCreuses->width() - 1.0, 0}, indicatorBox);
        if (highContrast.isEmpty())
            VerifyColourAt("nlCout", {3, 3}, kWhite);

        // Every radio indicator within its button, at any dots per inch: a ring that its box
        // cuts cannot be read.
        QList<QRadioButton*> radios{window.rbCreuses};
        for (int day = 0; day < window.rgJour->Items().size(); ++day)
            radios << window.rgJour->Item(day);
        for (QRadioButton* radio : radios) {
            const QRect indicator = RadioIndicator(radio);
            QVERIFY2(radio->rect().contains(indicator),
                     qPrintable(QStringLiteral("%1: indicator %2x%3 at %4,%5 in %6x%7")
                                    .arg(radio->text())
                                    .arg(indicator.width())
                                    .arg(indicator.height())
                                    .arg(indicator.x())
                                    .arg(indicator.y())
                                    .arg(radio->width())
                                    .arg(radio->height())));
        }

        // Captions and the edits' texts whole: a wider control shows no more of them. An edit's
        // text starts where it does with room to spare, not scrolled into its margin; the
        // button's caption keeps clear of its frame, within the style's contents.
        for (const char* name :
             {"Heure", "Duree", "Tarvelle1", "rbCreuses", "bnCalcul", "edHeure", "edDuree"}) {
            QWidget* control = Control(name);
            const Ink ink = InkPixels(control);
            QVERIFY2(ink.whole <= ink.shown,
                     qPrintable(QStringLiteral("%1 shows %2 of %3 ink pixels")
                                    .arg(name)
                                    .arg(ink.shown)
                                    .arg(ink.whole)));
            if (qobject_cast<QLineEdit*>(control))
                QVERIFY2(ink.shownLeft == ink.wholeLeft,
                         qPrintable(QStringLiteral("%1's text starts at %2, scrolled from %3")
                                        .arg(name)
                                        .arg(ink.shownLeft)
                                        .arg(ink.wholeLeft)));
        }
        {
            QStyleOptionButton option;
            option.initFrom(window.bnCalcul);
            option.text = window.bnCalcul->text();
            const int contents =
                qFloor(window.bnCalcul->style()
                           ->subElementRect(QStyle::SE_PushButtonContents, &option, window.bnCalcul)
                           .width() *
                       window.bnCalcul->devicePixelRatioF());
            const int caption = InkPixels(window.bnCalcul).wholeWidth;
            QVERIFY2(caption <= contents,
                     qPrintable(QStringLiteral("the button's caption, %1 device pixels wide, "
                                               "reaches into its frame: %2 inside it")
                                    .arg(caption)
                                    .arg(contents)));
        }
        // The price whole: a larger field, in width and height, shows no more of it.
        window.nlCout->SetValue(4.68L);
        const auto [priceShown, priceWhole] = BoxedInk(window.nlCout);
        QVERIFY2(priceWhole <= priceShown,
                 qPrintable(QStringLiteral("the price shows %1 of %2 ink pixels")
                                .arg(priceShown)
                                .arg(priceWhole)));
        // No control's box lies over or against another's: a caption under a control loses its
        // end, one against it reads as part of it ("Heure d'appel00:00").
        const QList<QWidget*> controls{Control("Heure"), Control("Duree"), Control("Tarvelle1"),
                                       window.rbCreuses, window.bnCalcul,  window.edHeure,
                                       window.edDuree,   window.nlCout,    window.rgJour};
        for (QWidget* control : controls)
            for (QWidget* other : controls)
                QVERIFY2(
                    control == other ||
                        !control->geometry().adjusted(-1, -1, 1, 1).intersects(other->geometry()),
                    qPrintable(QStringLiteral("%1 touches %2")
                                   .arg(control->objectName(), other->objectName())));

        // Text on the fixed white boxes is dark; on the blue it follows the theme, and reads
        // under a dark or high-contrast one.
        for (const char* name : {"Heure", "Duree", "Tarvelle1"})
            VerifyReadable(Control(name), Control(name)->rect(), QString::fromLatin1(name));
        VerifyReadable(window.rbCreuses, RadioCaption(window.rbCreuses), "rbCreuses");
        VerifyReadable(window.nlCout, window.nlCout->rect().adjusted(2, 2, -2, -2), "nlCout");
        const QPalette palette = window_->palette();
        if (!highContrast.isEmpty() ||
            app::RelativeLuminance(palette.color(QPalette::Window)) <
                app::RelativeLuminance(palette.color(QPalette::WindowText))) {
            for (int day = 0; day < window.rgJour->Items().size(); ++day) {
                QRadioButton* item = window.rgJour->Item(day);
                VerifyReadable(item, RadioCaption(item), item->text());
            }
            const int titleHeight = window.rgJour->fontMetrics().height();
            VerifyReadable(window.rgJour, QRect(12, 0, 100, titleHeight), "the group's title");
        }
        if (!highContrast.isEmpty()) {
            // The edits' texts and the button's caption within their frames, and the focus
            // on the selected day, on an edit and on the button.
            for (QWidget* control :
                 std::initializer_list<QWidget*>{window.edHeure, window.edDuree, window.bnCalcul})
                VerifyReadable(control, control->rect().adjusted(3, 3, -3, -3),
                               control->objectName());
            // Each control's boundary, away from the focus, 3:1 against what it stands on: an
            // edit's and the button's left edge, a clear day's ring, the group's left side.
            const auto verifyBoundary = [](QWidget* control, const QRect& area, const QColor& on) {
                const QImage image = Grab(control);
                const double contrast = StrongestContrast(image, InDevicePixels(image, area), on);
                QVERIFY2(contrast >= 3.0,
                         qPrintable(QStringLiteral("%1's boundary: %2:1 on %3")
                                        .arg(control->objectName().isEmpty()
                                                 ? control->property("text").toString()
                                                 : control->objectName())
                                        .arg(contrast, 0, 'f', 2)
                                        .arg(on.name())));
            };
            for (QWidget* control :
                 std::initializer_list<QWidget*>{window.edDuree, window.bnCalcul})
                verifyBoundary(control, QRect(0, 3, 2, control->height() - 6), ground);
            QRadioButton* clearDay = window.rgJour->Item((window.rgJour->ItemIndex() + 1) % 7);
            verifyBoundary(clearDay, RadioIndicator(clearDay), ground);
            verifyBoundary(window.rgJour,
                           QRect(0, window.rgJour->height() / 3, 3, window.rgJour->height() / 3),
                           ground);
            QRadioButton* day = window.rgJour->Item(window.rgJour->ItemIndex());
            VerifyFocusVisible(day, window.edDuree);
            VerifyFocusVisible(window.edHeure, window.edDuree);
            VerifyFocusVisible(window.bnCalcul, window.edDuree);
        }

        // The clear indicator's ring stands out against its box.
        window.edHeure->setText(QStringLiteral("08:00"));
        QVERIFY(!window.rbCreuses->Checked());
        const QImage indicator = Grab(window.rbCreuses);
        const double ring = StrongestContrast(
            indicator, InDevicePixels(indicator, RadioIndicator(window.rbCreuses)), indicatorBox);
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

    // The open window follows a change of the desktop's request, as its XSETTINGS manager
    // announces it (HighContrastInverse) or the desktop portal (GNOME's switch in GSettings):
    // high contrast asked, every day readable at 7:1 and the edits' frames at 3:1, then no
    // longer, the layout's blue and white back to the pixel.
    void followsAChangeOfContrast() {
        const QString xsettings = qEnvironmentVariable("XSETTINGSD_CONFIG");
        const QString gsettings = qEnvironmentVariable("GSETTINGS_KEYFILE");
        if (xsettings.isEmpty() && gsettings.isEmpty())
            QSKIP("no XSETTINGS manager or GSettings of the test's own to change");
        const auto announce = [&](bool highContrast) {
            QFile file(xsettings.isEmpty() ? gsettings : xsettings);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const QByteArray on = highContrast ? "true" : "false";
            file.write(xsettings.isEmpty()
                           ? "[org/gnome/desktop/a11y/interface]\nhigh-contrast=" + on + "\n"
                           : QByteArray("Net/ThemeName \"") +
                                 (highContrast ? "HighContrastInverse" : "Adwaita") + "\"\n");
            file.close();
            // xsettingsd reads its file again on a hang-up; sent from here, since a root
            // without procps has no kill program.
            if (!xsettings.isEmpty()) {
#ifdef Q_OS_WIN
                QFAIL("no XSETTINGS manager on Windows");
#else
                QCOMPARE(::kill(qEnvironmentVariableIntValue("XSETTINGSD_PID"), SIGHUP), 0);
#endif
            }
        };
        ShowWindow(desktopStyle_, Colours::Desktop);
        const WindowControls window(*window_);
        QWidget* client = Control("clientArea");
        VerifyColourAt("clientArea", {3, 3}, kBlue);

        announce(true);
        QTRY_VERIFY(PixelAt(Grab(client), {3, 3}) != kBlue);
        for (int day = 0; day < window.rgJour->Items().size(); ++day) {
            QRadioButton* item = window.rgJour->Item(day);
            VerifyReadable(item, RadioCaption(item), item->text(), app::kHighContrastText);
        }
        QWidget* caption = Control("Heure");
        VerifyReadable(caption, caption->rect(), "Heure", app::kHighContrastText);
        const QImage edit = Grab(window.edDuree);
        const double frame = StrongestContrast(
            edit, InDevicePixels(edit, QRect(0, 3, 2, window.edDuree->height() - 6)),
            PixelAt(Grab(client), {3, 3}));
        QVERIFY2(frame >= 3.0, qPrintable(QStringLiteral("edit frame %1:1").arg(frame)));

        announce(false);
        QTRY_COMPARE(PixelAt(Grab(client), {3, 3}), kBlue);
        VerifyColourAt("rgJour", {window.rgJour->width() - 4.0, window.rgJour->height() / 2.0},
                       kBlue);
        VerifyColourAt("Heure", {0, 0}, kWhite);
        VerifyColourAt("nlCout", {3, 3}, kWhite);
        VerifyReadable(caption, caption->rect(), "Heure", 4.5);
    }

    // Every control is drawn in one of the design's sans-serif faces, even where fontconfig has
    // no rules to tell a sans face from a maths or a serif one.
    void drawsInASansFace() {
        ShowWindow(desktopStyle_, Colours::Desktop);
        const QStringList sans = {
            QStringLiteral("MS Sans Serif"),   QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
            QStringLiteral("Tahoma"),          QStringLiteral("DejaVu Sans")};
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
