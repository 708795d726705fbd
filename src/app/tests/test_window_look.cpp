#include "app/application.h"
#include "app/internal/contrast.h"
#include "app/tarvelle.h"
#include "test_palettes.h"
#include "test_settings.h"
#include "window_controls.h"

#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);

QPalette DarkPalette() {
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    return dark;
}

QImage Grab(QWidget* widget, const QRect& area = {}) {
    const QImage image = widget->grab(area.isNull() ? widget->rect() : area).toImage();
    return image.convertToFormat(QImage::Format_RGB32);
}

// The colour that covers most of the image: what the text stands on.
QColor Background(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    }
    return QColor(most);
}

// The pixel that stands out most against the background: the core of the glyphs' strokes.
QColor Ink(const QImage& image, const QColor& background) {
    QColor ink = background;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel(image.pixel(x, y));
            if (app::ContrastRatio(pixel, background) > app::ContrastRatio(ink, background))
                ink = pixel;
        }
    }
    return ink;
}

// How many pixels differ between two images of one control by a contrast of at least `ratio`.
int PixelsChangedBy(const QImage& before, const QImage& after, double ratio) {
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (app::ContrastRatio(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))) >= ratio)
                ++changed;
    return changed;
}

// The caption of a radio button, without its circle and without the edges where the keyboard
// focus frame is drawn.
QRect RadioCaption(QWidget* button) {
    const QStyle* style = button->style();
    const int left = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                     style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    return button->rect().adjusted(left, 2, -2, -2);
}

} // namespace

class TestWindowLook : public QObject {
    Q_OBJECT

private:
    rtl::ScopedRegionalSettings settings_{TestSettings()};
    QPalette desktopPalette_;
    std::unique_ptr<app::TTarvelle> window_;
    std::unique_ptr<WindowControls> controls_;

    WindowControls& Window() { return *controls_; }
    QLabel* Caption(const char* name) {
        auto* caption = window_->findChild<QLabel*>(QString::fromLatin1(name));
        if (!caption)
            qFatal("the window has no caption named %s", name);
        return caption;
    }

    void ShowWindow(const QPalette& palette) {
        QApplication::setPalette(palette);
        window_ = std::make_unique<app::TTarvelle>();
        controls_ = std::make_unique<WindowControls>(*window_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void VerifyReadableOnWhite(QWidget* widget, const QRect& area) {
        const QImage image = Grab(widget, area);
        const QColor background = Background(image);
        QCOMPARE(background, kWhite);
        const QColor ink = Ink(image, background);
        QVERIFY2(app::ContrastRatio(ink, background) >= 4.5,
                 qPrintable(QStringLiteral("%1: text %2 on %3, %4:1")
                                .arg(widget->objectName(), ink.name(), background.name())
                                .arg(app::ContrastRatio(ink, background), 0, 'f', 2)));
    }

private slots:
    void initTestCase() { desktopPalette_ = QApplication::palette(); }
    void cleanup() {
        controls_.reset();
        window_.reset();
        QApplication::setPalette(desktopPalette_);
    }

    void contrastRatio_data() {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << kWhite << 21.0;
        QTest::newRow("white on blue") << kWhite << kBlue << 8.59;
        QTest::newRow("black on blue") << QColor(Qt::black) << kBlue << 2.44;
        QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << kWhite << 4.48;
        QTest::newRow("pure red on white") << QColor(255, 0, 0) << kWhite << 4.00;
        QTest::newRow("grey 333 on white") << QColor(0x33, 0x33, 0x33) << kWhite << 12.63;
        QTest::newRow("equal") << kBlue << kBlue << 1.0;
    }
    void contrastRatio() {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        QVERIFY(qAbs(app::ContrastRatio(first, second) - ratio) < 0.01);
        QVERIFY(qAbs(app::ContrastRatio(second, first) - ratio) < 0.01);
        QVERIFY(app::ContrastRatio(app::ContrastingInk(first), first) >= 4.58);
        QVERIFY(app::ContrastRatio(app::OutlineInk(first), first) >= 3.0);
        QVERIFY(app::ContrastRatio(app::OutlineInk(first), first) <
                app::ContrastRatio(app::ContrastingInk(first), first));
    }

    void readableInEveryPalette_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("desktop default") << QApplication::palette();
        QTest::newRow("dark") << DarkPalette();
        QTest::newRow("high contrast") << HighContrastPalette();
    }
    void readableInEveryPalette() {
        QFETCH(QPalette, palette);
        ShowWindow(palette);
        for (QLabel* caption : {Caption("Heure"), Caption("Duree"), Caption("Tarvelle1")})
            VerifyReadableOnWhite(caption, caption->rect());
        VerifyReadableOnWhite(Window().rbCreuses, RadioCaption(Window().rbCreuses));
        Window().nlCout->SetValue(4.68L);
        VerifyReadableOnWhite(Window().nlCout, Window().nlCout->rect().adjusted(1, 1, -1, -1));
    }

    // The day names stand on the blue group in the palette's window text: black under the
    // light palette, as designed, the theme's light text under a dark or high-contrast one.
    void daysFollowWindowText_data() { readableInEveryPalette_data(); }
    void daysFollowWindowText() {
        QFETCH(QPalette, palette);
        ShowWindow(palette);
        const QColor windowText = palette.color(QPalette::Active, QPalette::WindowText);
        for (int day = 0; day < Window().rgJour->Items().size(); ++day) {
            QRadioButton* item = Window().rgJour->Item(day);
            const QImage image = Grab(item, RadioCaption(item));
            const QColor background = Background(image);
            QCOMPARE(background, kBlue);
            const QColor ink = Ink(image, background);
            QVERIFY2(app::ContrastRatio(ink, windowText) < 1.1,
                     qPrintable(item->text() + " in " + ink.name()));
            if (app::ContrastRatio(windowText, kBlue) >= 4.5)
                QVERIFY2(app::ContrastRatio(ink, background) >= 4.5, qPrintable(item->text()));
        }
    }

    // The edit's focus frame is measured against the edit's own background, here light, not
    // against the window's, here dark: its inner pixel must stand out where the text is.
    void editFocusAgainstItsOwnBackground() {
        QPalette palette = DarkPalette();
        palette.setColor(QPalette::Base, QColor(0xf0, 0xf0, 0xf0));
        palette.setColor(QPalette::Text, Qt::black);
        ShowWindow(palette);
        QLineEdit* edit = Window().edHeure;
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_End);
        QTRY_VERIFY(edit->hasFocus());
        const QImage image = Grab(edit);
        const QColor base = palette.color(QPalette::Active, QPalette::Base);
        const QRect inner = edit->rect().adjusted(1, 1, -1, -1);
        for (const QPoint& at :
             {QPoint(inner.center().x(), inner.top()), QPoint(inner.center().x(), inner.bottom()),
              QPoint(inner.left(), inner.center().y()),
              QPoint(inner.right(), inner.center().y())}) {
            const QColor frame(image.pixel(at));
            QVERIFY2(app::ContrastRatio(frame, base) >= 4.5,
                     qPrintable(QStringLiteral("%1 on %2").arg(frame.name(), base.name())));
        }
    }

    void editsFollowThePalette_data() { readableInEveryPalette_data(); }
    void editsFollowThePalette() {
        QFETCH(QPalette, palette);
        ShowWindow(palette);
        for (QLineEdit* edit : {Window().edHeure, Window().edDuree}) {
            QCOMPARE(Background(Grab(edit)), palette.color(QPalette::Active, QPalette::Base));
        }
    }

    // Our style reads Fusion's frame image for the day group without probing its format; the
    // picture must not change by a pixel.
    void groupFrameAsFusionDrawsIt() {
        const auto* ours = qobject_cast<const QProxyStyle*>(QApplication::style());
        QVERIFY(ours != nullptr);
        if (ours->baseStyle()->name().compare("fusion", Qt::CaseInsensitive) != 0)
            QSKIP("the desktop's style is not Fusion");
        ShowWindow(desktopPalette_);
        Window().edDuree->setFocus(Qt::OtherFocusReason);
        const QImage drawnByUs = Grab(Window().rgJour);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
        Window().rgJour->setStyle(fusion.get());
        const QImage drawnByFusion = Grab(Window().rgJour);
        Window().rgJour->setStyle(nullptr);
        QCOMPARE(drawnByUs, drawnByFusion);
    }

    // Under Fusion, the light palette and the design font the window is the picture it was
    // before the design was made to hold under other styles, but for the indicator's circle,
    // whose ring now stands out against its box.
    void fusionLookUnchanged() {
        const auto* ours = qobject_cast<const QProxyStyle*>(QApplication::style());
        if (ours->baseStyle()->name().compare("fusion", Qt::CaseInsensitive) != 0)
            QSKIP("the desktop's style is not Fusion");
        ShowWindow(desktopPalette_);
        if (QFontInfo(Caption("Heure")->font()).family() != QStringLiteral("Liberation Sans"))
            QSKIP("no Liberation Sans");
#ifdef Q_OS_WIN
        // The picture holds FreeType's glyphs; Windows's rasterizer draws the same face otherwise.
        QSKIP("the picture is of the glyphs FreeType draws, not Windows's font rasterizer");
#endif
        QImage shown = Grab(window_.get());
        QImage before(QStringLiteral(TARVELLE_REFERENCE_DIR "/fusion_light.png"));
        QVERIFY(!before.isNull());
        before = before.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), before.size());
        const QRect circle(Window().rbCreuses->mapTo(window_.get(), QPoint(0, 1)), QSize(14, 14));
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (!circle.contains(x, y) && shown.pixel(x, y) != before.pixel(x, y))
                    ++differing;
        QCOMPARE(differing, 0);
    }

    // From the selected day, how many presses of Tab reach each tab stop (the indicator is set
    // on Monday at 00:00).
    void focusStandsOut_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tabs");
        QTest::newRow("selected day on the blue group") << "Lundi" << 0;
        QTest::newRow("start time") << "edHeure" << 1;
        QTest::newRow("indicator on white") << "rbCreuses" << 2;
        QTest::newRow("duration") << "edDuree" << 3;
        QTest::newRow("compute button") << "bnCalcul" << 4;
    }
    void focusStandsOut() {
        QFETCH(QString, control);
        QFETCH(int, tabs);
        ShowWindow(desktopPalette_);
        QVERIFY(Window().rbCreuses->Checked());
        QTRY_COMPARE(QApplication::focusWidget(), Window().rgJour->Item(0));
        for (int tab = 0; tab < tabs; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        const QString reached = focused->objectName().isEmpty()
                                    ? focused->property("text").toString()
                                    : focused->objectName();
        QCOMPARE(reached, control);
        // The edits select their text when the focus comes by Tab; the frame alone must show it.
        if (qobject_cast<QLineEdit*>(focused))
            QTest::keyClick(focused, Qt::Key_End);
        const QImage withFocus = Grab(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
        QVERIFY(!focused->hasFocus());
        const QImage withoutFocus = Grab(focused);
        // At least as many pixels as one line round the control, each changed by 3:1 or more.
        const int perimeter = 2 * (focused->width() + focused->height());
        const int changed = PixelsChangedBy(withoutFocus, withFocus, 3.0);
        QVERIFY2(changed >= perimeter,
                 qPrintable(QStringLiteral("%1 of %2 pixels").arg(changed).arg(perimeter)));
    }
};

int main(int argc, char* argv[]) {
    app::TApplication application(argc, argv);
    TestWindowLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_look.moc"
