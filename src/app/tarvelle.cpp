#include "app/tarvelle.h"

#include "app/handler_guard.h"
#include "app/internal/price_copy.h"
#include "app/internal/screen_placement.h"
#include "app/internal/spoken_notice.h"
#include "app/price_field.h"
#include "rtl/regional_settings.h"
#include "tariff/tariff_period.h"
#include "ui_tarvelle.h"

#include <QAccessibleWidget>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include <memory>

namespace app {

namespace {

// The layout is drawn for an 11-pixel "MS Sans Serif". Where it is missing, Liberation Sans
// (Arial's widths) keeps the captions within their stored sizes better than a wider face.
QFont DesignFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setPixelSize(11);
    return font;
}

// Text on the layout's fixed backgrounds, the white captions, indicator and price field and
// the blue day group, keeps the light design's black whatever the desktop's palette: a dark
// palette's white text would vanish on white. The radio circles keep their white inside. The
// edits and the button follow the desktop's palette.
void KeepLightDesignInk(std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) {
        QPalette colours = widget->palette();
        colours.setColor(QPalette::WindowText, Qt::black);
        colours.setColor(QPalette::Text, Qt::black);
        if (qobject_cast<QRadioButton*>(widget) || qobject_cast<QGroupBox*>(widget))
            colours.setColor(QPalette::Base, Qt::white);
        widget->setPalette(colours);
    }
}

constexpr int kEditPadding = 8;
// The window's outer top-left corner, frame included. Kept here, not in the form: uic applies
// only the size of the form's top-level geometry, so the x and y that Designer stores there
// place nothing.
constexpr QPoint kWindowPosition(198, 122);
// The layout's outer size of the window less its client size: a title bar and borders, as much
// as a window manager adds once the window is mapped, where the platform cannot tell before.
constexpr QSize kFrameAllowance(8, 27);

// A line edit keeps every step of its undo history until its text is set anew, so a long
// session grows without bound. As in a classic desktop edit, whose undo reaches one step back, the
// history goes when the user leaves the field.
void ForgetUndoHistoryOnLeave(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        const QSignalBlocker quiet(edit);
        const int cursor = edit->cursorPosition();
        edit->setText(edit->text());
        edit->setCursorPosition(cursor);
    });
}

// Accessibility clients write into an edit whatever its state, and a disabled edit would take a
// new text behind the error box without its handler, which refuses to run there: the text and the
// indicator would then disagree. A disabled edit puts back the text it had.
void KeepTextWhileDisabled(QLineEdit* edit) {
    auto kept = std::make_shared<QString>(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, kept](const QString& text) {
        if (edit->isEnabled())
            *kept = text;
        else if (text != *kept)
            edit->setText(*kept);
    });
}

// A top-level QWidget is announced as a nameless pane ("filler"); the calculator's window is a
// frame, named by its caption as every window is, so a screen reader says what it is.
QAccessibleInterface* WindowInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(TTarvelle::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TTarvelle::TTarvelle(QWidget* parent) : QWidget(parent), form_(std::make_unique<Ui::TTarvelle>()) {
    QAccessible::installFactory(WindowInterface);
    setFont(DesignFont());
    form_->setupUi(this);
    notice_ = new SpokenNotice(form_->clientArea);
    auto* priceCopy = new PriceCopy(this, form_->nlCout);
    connect(priceCopy, &PriceCopy::Copied, notice_,
            [this](const QString& text) { notice_->Say(text + QStringLiteral(" copié")); });
    move(kWindowPosition);
    KeepLightDesignInk({form_->Heure, form_->Duree, form_->Tarvelle1, form_->rgJour,
                        form_->rbCreuses, form_->nlCout});
    FitToFont();
    BindEvents();
    // The indicator agrees with the day and start time shown from the first view on, so the
    // first computation already takes the right rate.
    rgJourClick();
    form_->rgJour->Item(form_->rgJour->ItemIndex())->setFocus(Qt::OtherFocusReason);
}

TTarvelle::~TTarvelle() = default;

void TTarvelle::FitToFont() {
    // Fractional metrics, rounded up: a height rounded down loses the descenders' last row
    // on a scaled screen.
    for (QLabel* label : {form_->Heure, form_->Duree, form_->Tarvelle1}) {
        const QFontMetricsF metrics(label->font());
        label->resize(qCeil(metrics.horizontalAdvance(label->text())),
                      qCeil(metrics.ascent() + metrics.descent()));
    }
    for (QLineEdit* edit : {form_->edHeure, form_->edDuree})
        edit->setFixedHeight(edit->fontMetrics().height() + kEditPadding);
}

// The stored position holds unless the window would then leave the screen's available area, as
// it does with a scale factor of 2 on a 1280x1024 screen: then it moves onto the screen before
// it is mapped. Later moves are the user's.
void TTarvelle::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placedOnScreen_ || screen() == nullptr)
        return;
    placedOnScreen_ = true;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outerSize = frame.isNull() ? size() + kFrameAllowance : size().grownBy(frame);
    move(PlacedOnScreen(QRect(pos(), outerSize), screen()->availableGeometry()));
}

void TTarvelle::BindEvents() {
    // First, so that a text put back is all that the other slots see of a refused one.
    for (QLineEdit* edit : {form_->edHeure, form_->edDuree})
        KeepTextWhileDisabled(edit);
    connect(form_->rgJour, &TRadioGroup::OnClick, this,
            Guarded([this](QObject*) { rgJourClick(); }));
    // The rule's change of the indicator is spoken only while the start time is typed: after a
    // change of day it would cut off the screen reader's reading of the day reached.
    connect(form_->edHeure, &QLineEdit::textChanged, this, Guarded([this](const QString&) {
                const bool wasOffPeak = form_->rbCreuses->Checked();
                rgJourClick();
                if (form_->rbCreuses->Checked() != wasOffPeak)
                    SayOffPeak();
            }));
    connect(form_->rbCreuses, &TRadioButton::OnClick, this,
            Guarded([this](QObject*) { rbCreusesClick(); }));
    for (QLineEdit* edit : {form_->edHeure, form_->edDuree})
        ForgetUndoHistoryOnLeave(edit);
    connect(form_->bnCalcul, &QPushButton::clicked, this, Guarded([this](bool) {
                bnCalculClick();
                SayPrice();
            }));
}

void TTarvelle::SayOffPeak() {
    notice_->Say(form_->rbCreuses->text() + (form_->rbCreuses->Checked()
                                                 ? QStringLiteral(" sélectionné")
                                                 : QStringLiteral(" non sélectionné")));
}

// After every successful press, a price unchanged included: the user hears that the press was
// taken. A refused press ends in the error box, which the screen reader reads instead.
void TTarvelle::SayPrice() {
    notice_->Say(form_->Tarvelle1->text() + QLatin1Char(' ') + form_->nlCout->text());
}

void TTarvelle::rbCreusesClick() {
    form_->rbCreuses->SetChecked(true);
}

void TTarvelle::rgJourClick() {
    // With no day selected the indicator stays as it is.
    const std::optional<tariff::Day> day = tariff::DayOfItem(form_->rgJour->ItemIndex());
    if (day)
        form_->rbCreuses->SetChecked(tariff::IsOffPeak(*day, form_->edHeure->text().toStdString(),
                                                       rtl::CurrentRegionalSettings()));
}

void TTarvelle::bnCalculClick() {
    app::ShowCallPrice(*form_->nlCout, form_->edHeure->text(), form_->edDuree->text(),
                       form_->rbCreuses->Checked());
}

} // namespace app
