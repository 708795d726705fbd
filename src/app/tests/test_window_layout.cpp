#include "app/application.h"
#include "app/internal/outer_frame.h"
#include "app/tarvelle.h"
#include "test_settings.h"
#include "window_controls.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// The layout is drawn for "MS Sans Serif"; where a stand-in face is used, the captions' widths
// and the edits' heights, which follow the face, come out a few pixels away from the design.
constexpr int kFontTolerance = 4;
// Windows's font engine gives the same face wider captions than FreeType; the indicator, exactly
// as wide as designed under FreeType, then grows to fit its caption.
#ifdef Q_OS_WIN
constexpr bool kIndicatorWidthFollowsFont = true;
#else
constexpr bool kIndicatorWidthFollowsFont = false;
#endif

constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kWhite = 0xffffffff;
const QPoint kNoPixel(-1, -1);
// Inside its frame the style shades the group's background a little.
constexpr int kFrameShade = 8;

QColor SystemColour(QPalette::ColorRole role) {
    return QApplication::palette().color(QPalette::Active, role);
}

// The placement of a control's text, as the user sees it while the control has no focus.
int HorizontalAlignment(const QWidget* control) {
    if (const auto* edit = qobject_cast<const numtools::TCustomStrEdit*>(control)) {
        switch (edit->Alignment()) {
        case numtools::TCustomStrEdit::taLeftJustify:
            return Qt::AlignLeft;
        case numtools::TCustomStrEdit::taRightJustify:
            return Qt::AlignRight;
        case numtools::TCustomStrEdit::taCenter:
            return Qt::AlignHCenter;
        }
    }
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->alignment() & Qt::AlignHorizontal_Mask;
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->alignment() & Qt::AlignHorizontal_Mask;
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->alignment() & Qt::AlignHorizontal_Mask;
    return 0;
}

QString Caption(const QWidget* control) {
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return control->property("text").toString();
}

bool Near(QRgb shown, QRgb expected, int tolerance) {
    return qAbs(qRed(shown) - qRed(expected)) <= tolerance &&
           qAbs(qGreen(shown) - qGreen(expected)) <= tolerance &&
           qAbs(qBlue(shown) - qBlue(expected)) <= tolerance;
}

bool CanTakeFocusByTab(const QWidget* widget) {
    return widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT

private:
    numtools::rtl::ScopedRegionalSettings settings_{TestSettings()};
    std::unique_ptr<app::TTarvelle> window_;
    QImage shown_;

    app::TTarvelle& Window() { return *window_; }
    WindowControls Controls() const { return WindowControls(*window_); }
    // What the scroll area shows: the window's background and the parent of every control.
    QWidget* ClientArea() const { return window_->findChild<QWidget*>("clientArea"); }

    QWidget* Control(const QString& name) {
        return ClientArea()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }

    // The window's controls in the order that Tab visits them: a control takes its place with
    // the first of its widgets (itself or one of its items) that accepts the focus at all.
    QStringList FocusChainOrder() {
        QStringList order;
        for (QWidget* widget = Window().nextInFocusChain(); widget != window_.get();
             widget = widget->nextInFocusChain()) {
            QWidget* control = widget;
            while (control && control->parentWidget() != ClientArea())
                control = control->parentWidget();
            if (control && widget->focusPolicy() != Qt::NoFocus &&
                !order.contains(control->objectName()))
                order << control->objectName();
        }
        return order;
    }

    QRgb ShownPixel(const QWidget* widget, QPoint at) {
        return shown_.pixel(widget->mapTo(window_.get(), at));
    }

private slots:
    void initTestCase() {
        window_ = std::make_unique<app::TTarvelle>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        shown_ = window_->grab().toImage();
        QCOMPARE(shown_.size(), window_->size());
    }
    void cleanupTestCase() { window_.reset(); }

    void window() {
        QCOMPARE(Window().windowTitle(), QStringLiteral("France Télécom vers SFR et Orange"));
        // The outer top-left corner, frame included: on Windows with the borders that Qt's frame
        // leaves out.
        const QMargins beyond = app::BordersBeyondQtFrame(*Window().windowHandle());
        QCOMPARE(Window().pos() - QPoint(beyond.left(), beyond.top()), QPoint(198, 122));
        QCOMPARE(Window().size(), QSize(557, 332));
        const QWidget* client = ClientArea();
        QVERIFY(client->autoFillBackground());
        QCOMPARE(client->palette().color(client->backgroundRole()), QColor(kBlue));
        QCOMPARE(ShownPixel(client, {4, 4}), kBlue);
        QCOMPARE(ShownPixel(client, {client->width() - 20, client->height() - 20}), kBlue);
    }

    void designFont() {
        // "MS Sans Serif" first wherever it is installed and draws the layout's 13-pixel text:
        // a bitmap face whose 11-pixel text comes out at another height (Windows' own, in its
        // 16-pixel strike) is passed over. Elsewhere only the stand-ins that are installed, so
        // that fontconfig loads no face for a missing family.
        const QFont font = Window().font();
        const QStringList installed = QFontDatabase::families();
        const QString design = QStringLiteral("MS Sans Serif");
        if (installed.contains(design)) {
            QFont designFace(design);
            designFace.setPixelSize(11);
            const bool layoutHeight = QFontDatabase::isSmoothlyScalable(design) ||
                                      qAbs(QFontMetricsF(designFace).height() - 13) < 1;
            QCOMPARE(font.families().value(0) == design, layoutHeight);
        }
        for (const QString& family : font.families())
            QVERIFY2(installed.contains(family), qPrintable(family));
        if (installed.contains(QStringLiteral("Liberation Sans")))
            QVERIFY(font.families().contains(QStringLiteral("Liberation Sans")));
        QCOMPARE(font.pixelSize(), 11);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic());
        QVERIFY(!font.underline());
        QVERIFY(!font.strikeOut());
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        // At the design font; for captions the width, for edits the height follows the font.
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("widthFollowsFont");
        QTest::addColumn<bool>("heightFollowsFont");
        QTest::addColumn<QColor>("background");
        // Where the background shows on screen, in the control's pixels; kNoPixel where the
        // style paints it (the button's shading).
        QTest::addColumn<QPoint>("backgroundPixel");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("tabStop");
        // -1: no place in the tab order.
        QTest::addColumn<int>("tabOrder");

        const QColor white(kWhite);
        const QColor blue(kBlue);
        const int left = Qt::AlignLeft;
        QTest::newRow("Heure") << "Heure"
                               << "QLabel"
                               << "Heure d'appel :" << QRect(232, 88, 72, 13) << true << true
                               << white << QPoint(0, 0) << left << false << -1;
        QTest::newRow("Duree") << "Duree"
                               << "QLabel"
                               << "Durée d'appel :" << QRect(232, 128, 72, 13) << true << true
                               << white << QPoint(0, 0) << left << false << -1;
        // Qt's form compiler cannot give the window's name to a second widget.
        QTest::newRow("Tarvelle") << "Tarvelle1"
                                  << "QLabel"
                                  << "Coût de l'appel" << QRect(416, 176, 70, 13) << true << true
                                  << white << QPoint(0, 0) << left << false << -1;
        // The group itself takes no focus; its selected item holds its place.
        QTest::newRow("rgJour") << "rgJour"
                                << "app::TRadioGroup"
                                << "Jour de la semaine" << QRect(56, 56, 137, 193) << false << false
                                << blue << QPoint(130, 3) << left << true << 0;
        QTest::newRow("edHeure") << "edHeure"
                                 << "numtools::TCustomEdit"
                                 << "00:00" << QRect(320, 88, 33, 21) << false << true
                                 << SystemColour(QPalette::Base) << QPoint(3, 3) << left << true
                                 << 1;
        // A tab stop while it is set, as Monday at 00:00 sets it.
        QTest::newRow("rbCreuses")
            << "rbCreuses"
            << "app::TRadioButton"
            << "Heures creuses" << QRect(232, 200, 97, 17) << kIndicatorWidthFollowsFont << false
            << white << QPoint(95, 1) << 0 << true << 2;
        QTest::newRow("edDuree") << "edDuree"
                                 << "numtools::TCustomEdit"
                                 << "00:00:00" << QRect(320, 128, 49, 21) << false << true
                                 << SystemColour(QPalette::Base) << QPoint(3, 3) << left << true
                                 << 3;
        QTest::newRow("bnCalcul") << "bnCalcul"
                                  << "QPushButton"
                                  << "Calcul du coût" << QRect(408, 104, 81, 33) << false << false
                                  << SystemColour(QPalette::Button) << kNoPixel << 0 << true << 4;
        // Disabled: in the tab order, but never a tab stop.
        QTest::newRow("nlCout") << "nlCout"
                                << "numtools::TNumLabel"
                                << "0,00" << QRect(416, 192, 73, 21) << false << false << white
                                << QPoint(3, 3) << int(Qt::AlignRight) << false << 5;
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        QFETCH(bool, widthFollowsFont);
        QFETCH(bool, heightFollowsFont);
        QFETCH(QColor, background);
        QFETCH(QPoint, backgroundPixel);
        QFETCH(int, alignment);
        QFETCH(bool, tabStop);
        QFETCH(int, tabOrder);

        QWidget* control = Control(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
        QCOMPARE(Caption(control), caption);

        QCOMPARE(control->pos(), geometry.topLeft());
        if (widthFollowsFont)
            QVERIFY2(qAbs(control->width() - geometry.width()) <= kFontTolerance,
                     qPrintable(QString::number(control->width())));
        else
            QCOMPARE(control->width(), geometry.width());
        if (heightFollowsFont)
            QVERIFY2(qAbs(control->height() - geometry.height()) <= kFontTolerance,
                     qPrintable(QString::number(control->height())));
        else
            QCOMPARE(control->height(), geometry.height());
        if (widthFollowsFont)
            QVERIFY(control->fontMetrics().boundingRect(caption).width() <= control->width());

        QCOMPARE(control->palette().color(QPalette::Active, control->backgroundRole()), background);
        if (backgroundPixel != kNoPixel)
            QCOMPARE(QColor(ShownPixel(control, backgroundPixel)), background);

        QCOMPARE(HorizontalAlignment(control), alignment);
        QCOMPARE(control->font(), Window().font());

        const app::TRadioGroup* group = Controls().rgJour;
        const QWidget* focusTaker = control == group ? group->Item(group->ItemIndex()) : control;
        QVERIFY(!CanTakeFocusByTab(group));
        QCOMPARE(CanTakeFocusByTab(focusTaker), tabStop);
        QCOMPARE(FocusChainOrder().indexOf(name), tabOrder);
    }

    void dayItems_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        const QStringList days{"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                               "Vendredi", "Samedi", "Dimanche"};
        for (int index = 0; index < days.size(); ++index)
            QTest::newRow(qPrintable(days[index])) << index << days[index];
    }
    void dayItems() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        const app::TRadioGroup& group = *Controls().rgJour;
        QCOMPARE(group.Items().size(), 7);
        const QRadioButton* item = group.Item(index);
        QVERIFY(item);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->geometry(), QRect(8, 14 + 25 * index, 127, 25));
        QCOMPARE(item->isChecked(), index == 0);
        QCOMPARE(item->font(), Window().font());
        // The item stands on the group's blue, right of its caption and clear of any focus frame.
        const QRgb shown = ShownPixel(item, {item->width() - 10, item->height() / 2});
        QVERIFY2(Near(shown, kBlue, kFrameShade), qPrintable(QColor(shown).name()));
    }
};

int main(int argc, char* argv[]) {
    app::TApplication application(argc, argv);
    TestWindowLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_layout.moc"
