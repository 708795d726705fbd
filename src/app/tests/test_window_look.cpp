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
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
// Fusion's frame line, a translucent grey, over the day group's blue.
const QColor kGroupFrameLine(0x16, 0x16, 0xe4);
constexpr int kFrameLineTolerance = 3;

// The window's design under Fusion is measured in the glyphs FreeType draws; Windows's font
// engine draws the same face otherwise.
#ifdef Q_OS_WIN
constexpr bool kFreeTypeGlyphs = false;
#else
constexpr bool kFreeTypeGlyphs = true;
#endif

enum class Indicator { None, Clear, Dot };

bool Near(const QColor& shown, const QColor& expected, int tolerance) {
    return qAbs(shown.red() - expected.red()) <= tolerance &&
           qAbs(shown.green() - expected.green()) <= tolerance &&
           qAbs(shown.blue() - expected.blue()) <= tolerance;
}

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

// Where a control's caption or text is drawn: inside a frame of `inset` pixels (the edits', the
// price's, the button's), right of a radio button's circle.
QRect TextArea(QWidget* control, int inset) {
    QRect area = control->rect().adjusted(inset, inset, -inset, -inset);
    if (qobject_cast<QRadioButton*>(control))
        area.setLeft(RadioCaption(control).left());
    return area;
}

// A caption as the user reads it in `area` of a control: what it stands on, the pixels that
// stand out from that by 1.5:1 or more (the design's black on blue is only 2.44:1), their
// bounds within the area and the strongest of them.
struct CaptionInk {
    QColor background;
    QColor ink;
    QRect bounds;
    int pixels = 0;
};

CaptionInk ReadCaption(QWidget* control, const QRect& area) {
    const QImage image = Grab(control, area);
    CaptionInk caption;
    caption.background = Background(image);
    caption.ink = Ink(image, caption.background);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (app::ContrastRatio(QColor(image.pixel(x, y)), caption.background) >= 1.5) {
                caption.bounds |= QRect(x, y, 1, 1);
                ++caption.pixels;
            }
        }
    }
    return caption;
}

// How many pixels in from `from`, step by step, the group's frame line lies; -1 if nowhere.
int FrameLineDepth(const QImage& group, QPoint from, QPoint step) {
    for (int depth = 0; group.valid(from + depth * step); ++depth)
        if (Near(QColor(group.pixel(from + depth * step)), kGroupFrameLine, kFrameLineTolerance))
            return depth;
    return -1;
}

} // namespace

class TestWindowLook : public QObject {
    Q_OBJECT

private:
    numtools::rtl::ScopedRegionalSettings settings_{TestSettings()};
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

    // A control by its form's name, or a day's item by its caption.
    QWidget* Control(const QString& name) {
        if (auto* control = window_->findChild<QWidget*>(name))
            return control;
        for (int day = 0; day < Window().rgJour->Items().size(); ++day)
            if (Window().rgJour->Item(day)->text() == name)
                return Window().rgJour->Item(day);
        qFatal("the window has no control named %s", qPrintable(name));
    }

    // The window under Fusion, the light palette and the design font, the look it is designed
    // in; or why it cannot be shown here.
    QString ShowFusionLook() {
        const auto* ours = qobject_cast<const QProxyStyle*>(QApplication::style());
        if (ours->baseStyle()->name().compare("fusion", Qt::CaseInsensitive) != 0)
            return QStringLiteral("the desktop's style is not Fusion");
        if (!kFreeTypeGlyphs)
            return QStringLiteral("the design's sizes are measured in FreeType's glyphs: "
                                  "Windows's font engine draws Liberation Sans wider");
        ShowWindow(desktopPalette_);
        if (QFontInfo(Caption("Heure")->font()).family() != QStringLiteral("Liberation Sans"))
            return QStringLiteral("no Liberation Sans");
        return {};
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

    // Our style draws Fusion's frame image, decoded at build time, where this Qt's Fusion lays
    // it: the day group must be Fusion's own picture to the pixel, with its title and without,
    // but for the faint tint that Fusion lays over the frame's inside (#0000FC on the blue),
    // which ours leaves out so that the inside is the layout's blue itself.
    void groupFrameAsFusionDrawsIt_data() {
        QTest::addColumn<bool>("titled");
        QTest::newRow("with its title") << true;
        QTest::newRow("without a title") << false;
    }
    void groupFrameAsFusionDrawsIt() {
        QFETCH(bool, titled);
        const auto* ours = qobject_cast<const QProxyStyle*>(QApplication::style());
        QVERIFY(ours != nullptr);
        if (ours->baseStyle()->name().compare("fusion", Qt::CaseInsensitive) != 0)
            QSKIP("the desktop's style is not Fusion");
        ShowWindow(desktopPalette_);
        Window().edDuree->setFocus(Qt::OtherFocusReason);
        if (!titled)
            Window().rgJour->setTitle(QString());
        const QImage drawnByUs = Grab(Window().rgJour);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
        Window().rgJour->setStyle(fusion.get());
        const QImage drawnByFusion = Grab(Window().rgJour);
        Window().rgJour->setStyle(nullptr);
        QCOMPARE(drawnByUs.size(), drawnByFusion.size());
        // The tint darkens each channel by at most 3 of 255: Fusion's blue, and the edges of
        // the days' circles that blend into it.
        const QColor tinted(0, 0, 0xfc);
        constexpr int kTint = 3;
        int untinted = 0;
        for (int y = 0; y < drawnByUs.height(); ++y)
            for (int x = 0; x < drawnByUs.width(); ++x) {
                const QColor ours(drawnByUs.pixel(x, y));
                const QColor fusions(drawnByFusion.pixel(x, y));
                const auto lighter = [](int by) { return by >= 0 && by <= kTint; };
                QVERIFY2(lighter(ours.red() - fusions.red()) &&
                             lighter(ours.green() - fusions.green()) &&
                             lighter(ours.blue() - fusions.blue()),
                         qPrintable(QStringLiteral("at %1,%2 ours %3, Fusion's %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(ours.name(), fusions.name())));
                if (ours == kBlue && fusions == tinted)
                    ++untinted;
            }
        // The inside, nearly the whole group, is the layout's blue, where Fusion's is tinted.
        QVERIFY(untinted > drawnByUs.width() * drawnByUs.height() / 2);
    }

    // Under Fusion, the light palette and the design font the window is the one designed, as
    // the user sees it on every Qt version: each control in its place and at its size (nothing
    // grows), on its box's colour, its caption in black, whole, and set as its alignment says;
    // a set radio button shows its dot, a clear one its white circle.
    void fusionLook_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        // Invalid where the style shades the face (Fusion's button).
        QTest::addColumn<QColor>("background");
        // The text's room: inside the edits', the price's and the button's frames. An edit's text
        // may reach into the edit's margin, scrolled by a pixel, and still show whole.
        QTest::addColumn<int>("inset");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<Indicator>("indicator");
        const int left = Qt::AlignLeft;
        const Indicator none = Indicator::None;
        QTest::newRow("Heure") << "Heure" << QRect(232, 88, 75, 13) << kWhite << 0 << left << none;
        QTest::newRow("Duree") << "Duree" << QRect(232, 128, 75, 13) << kWhite << 0 << left << none;
        QTest::newRow("Tarvelle1")
            << "Tarvelle1" << QRect(416, 176, 73, 13) << kWhite << 0 << left << none;
        QTest::newRow("edHeure") << "edHeure" << QRect(320, 88, 33, 20) << kWhite << 2 << left
                                 << none;
        QTest::newRow("edDuree") << "edDuree" << QRect(320, 128, 49, 20) << kWhite << 2 << left
                                 << none;
        QTest::newRow("bnCalcul") << "bnCalcul" << QRect(408, 104, 81, 33) << QColor() << 3
                                  << int(Qt::AlignHCenter) << none;
        QTest::newRow("nlCout") << "nlCout" << QRect(416, 192, 73, 21) << kWhite << 2
                                << int(Qt::AlignRight) << none;
        QTest::newRow("rbCreuses")
            << "rbCreuses" << QRect(232, 200, 97, 17) << kWhite << 0 << left << Indicator::Dot;
        const QStringList days{"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                               "Vendredi", "Samedi", "Dimanche"};
        for (int day = 0; day < days.size(); ++day)
            QTest::newRow(qPrintable(days[day]))
                << days[day] << QRect(8, 14 + 25 * day, 127, 25) << kBlue << 0 << left
                << (day == 0 ? Indicator::Dot : Indicator::Clear);
    }
    void fusionLook() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QFETCH(QColor, background);
        QFETCH(int, inset);
        QFETCH(int, alignment);
        QFETCH(Indicator, indicator);
        if (const QString skipped = ShowFusionLook(); !skipped.isEmpty())
            QSKIP(qPrintable(skipped));
        QCOMPARE(window_->size(), QSize(557, 332));
        // Without the focus frame, which focusStandsOut checks.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        QWidget* shown = Control(control);
        QCOMPARE(shown->geometry(), geometry);

        const QRect area = TextArea(shown, inset);
        const CaptionInk caption = ReadCaption(shown, area);
        const QString seen = QStringLiteral("%1: ink %2 at %3,%4 %5x%6 in %7x%8 on %9")
                                 .arg(control, caption.ink.name())
                                 .arg(caption.bounds.x())
                                 .arg(caption.bounds.y())
                                 .arg(caption.bounds.width())
                                 .arg(caption.bounds.height())
                                 .arg(area.width())
                                 .arg(area.height())
                                 .arg(caption.background.name());
        if (background.isValid())
            QVERIFY2(caption.background == background, qPrintable(seen));
        QVERIFY2(app::ContrastRatio(caption.ink, Qt::black) < 1.1, qPrintable(seen));
        // Black on the blue reads at 2.44:1, as designed; daysFollowWindowText checks the themes
        // that give the days a lighter text.
        if (caption.background != kBlue)
            QVERIFY2(app::ContrastRatio(caption.ink, caption.background) >= 4.5, qPrintable(seen));

        // Whole: clear of the room's top and bottom rows, and no more of it in a wider control.
        QVERIFY2(caption.bounds.top() > 0 && caption.bounds.bottom() < area.height() - 1,
                 qPrintable(seen));
        shown->resize(geometry.width() + 40, geometry.height());
        const int widerInk = ReadCaption(shown, TextArea(shown, inset)).pixels;
        shown->resize(geometry.size());
        QCOMPARE(widerInk, caption.pixels);

        // Within 3 pixels of its side of the room, or of its middle.
        constexpr int kSlack = 3;
        switch (alignment) {
        case Qt::AlignLeft:
            QVERIFY2(caption.bounds.left() <= kSlack, qPrintable(seen));
            break;
        case Qt::AlignRight:
            QVERIFY2(area.width() - 1 - caption.bounds.right() <= kSlack, qPrintable(seen));
            break;
        default:
            QVERIFY2(qAbs(caption.bounds.center().x() - (area.width() - 1) / 2) <= kSlack,
                     qPrintable(seen));
            break;
        }

        if (indicator == Indicator::None)
            return;
        auto* button = qobject_cast<QRadioButton*>(shown);
        QVERIFY(button != nullptr);
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect circle =
            button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        const QColor centre(Grab(button).pixel(circle.center()));
        QVERIFY2((app::ContrastRatio(centre, kWhite) >= 4.5) == (indicator == Indicator::Dot),
                 qPrintable(
                     QStringLiteral("%1: the circle's centre is %2").arg(control, centre.name())));
    }

    // Under Fusion the day group's frame is Fusion's faint grey line over the blue, within 2
    // pixels of the group's edges on its sides and at its foot.
    void fusionGroupFrameSides_data() {
        // Where to look from, in fractions of the group's size, and inwards along which step.
        QTest::addColumn<QPointF>("edge");
        QTest::addColumn<QPoint>("inwards");
        QTest::newRow("left side") << QPointF(0, 0.5) << QPoint(1, 0);
        QTest::newRow("right side") << QPointF(1, 0.5) << QPoint(-1, 0);
        QTest::newRow("foot") << QPointF(0.5, 1) << QPoint(0, -1);
    }
    void fusionGroupFrameSides() {
        QFETCH(QPointF, edge);
        QFETCH(QPoint, inwards);
        if (const QString skipped = ShowFusionLook(); !skipped.isEmpty())
            QSKIP(qPrintable(skipped));
        const QImage group = Grab(Window().rgJour);
        const QPoint from(qRound(edge.x() * (group.width() - 1)),
                          qRound(edge.y() * (group.height() - 1)));
        const int depth = FrameLineDepth(group, from, inwards);
        QVERIFY2(depth >= 0 && depth <= 2, qPrintable(QString::number(depth)));
    }

    // The frame's top edge passes between the group's title and the first day's caption,
    // through neither, and the title reads black on the blue above it.
    void fusionGroupFrameTop() {
        if (const QString skipped = ShowFusionLook(); !skipped.isEmpty())
            QSKIP(qPrintable(skipped));
        app::TRadioGroup* group = Window().rgJour;
        QRadioButton* first = group->Item(0);
        const CaptionInk title = ReadCaption(group, QRect(0, 0, group->width(), first->y()));
        QVERIFY(Near(title.background, kBlue, 0));
        QVERIFY2(app::ContrastRatio(title.ink, Qt::black) < 1.1, qPrintable(title.ink.name()));
        QVERIFY(title.pixels > 0);
        const QRect firstArea = RadioCaption(first);
        const int firstInkTop =
            first->y() + firstArea.y() + ReadCaption(first, firstArea).bounds.top();
        // Left of the days, where nothing covers the frame.
        const QPoint below(first->x() / 2, title.bounds.bottom() + 1);
        const int line = below.y() + FrameLineDepth(Grab(group), below, QPoint(0, 1));
        QVERIFY2(line >= below.y() && line < firstInkTop,
                 qPrintable(QStringLiteral("top edge at %1, title down to %2, first day from %3")
                                .arg(line)
                                .arg(title.bounds.bottom())
                                .arg(firstInkTop)));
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
