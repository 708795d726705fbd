#include "app/tarvelle.h"

#include "app/handler_guard.h"
#include "app/internal/caption_room.h"
#include "app/internal/design_look.h"
#include "app/internal/outer_frame.h"
#include "app/internal/price_copy.h"
#include "app/internal/screen_placement.h"
#include "app/internal/spoken_notice.h"
#include "app/internal/window_colours.h"
#include "app/price_field.h"
#include "numtools/rtl/regional_settings.h"
#include "tariff/tariff_period.h"
#include "ui_tarvelle.h"

#include <QAccessibleWidget>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include <cmath>
#include <memory>

namespace app {

namespace {

constexpr int kEditPadding = 8;
// The window's outer top-left corner, frame included. Kept here, not in the form: uic applies
// only the size of the form's top-level geometry, so the x and y that Designer stores there
// place nothing.
constexpr QPoint kWindowPosition(198, 122);
// The layout's outer size of the window less its client size, 8 by 27 pixels: a title bar and
// borders, as much as a window manager adds once the window is mapped, where the platform
// cannot tell before.
constexpr QMargins kFrameAllowance(4, 23, 4, 4);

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
    setFont(DesignFont(devicePixelRatioF()));
    {
        const DesignFontAsDefault designFont(font());
        form_->setupUi(this);
    }
    notice_ = new SpokenNotice(form_->clientArea);
    auto* priceCopy = new PriceCopy(this, form_->nlCout);
    connect(priceCopy, &PriceCopy::Copied, notice_,
            [this](const QString& text) { notice_->Say(text + QStringLiteral(" copié")); });
    connect(priceCopy, &PriceCopy::CopyFailed, notice_,
            [this] { notice_->Say(QStringLiteral("Le prix n'a pas pu être copié")); });
    move(kWindowPosition);
    new WindowColours(
        {this,
         {form_->Heure, form_->Duree, form_->Tarvelle1, form_->rbCreuses, form_->nlCout},
         form_->rgJour,
         {form_->clientArea, form_->rgJour, form_->Heure, form_->Duree, form_->Tarvelle1,
          form_->rbCreuses},
         form_->nlCout});
    FitToFont();
    BindEvents();
    // The indicator agrees with the day and start time shown from the first view on, so the
    // first computation already takes the right rate.
    rgJourClick();
    form_->rgJour->Item(form_->rgJour->ItemIndex())->setFocus(Qt::OtherFocusReason);
}

TTarvelle::~TTarvelle() = default;

void TTarvelle::FitToFont() {
    ScaleLayout(LayoutScale(form_->clientArea));
    // Fractional metrics, rounded up: a height rounded down loses the descenders' last row
    // on a scaled screen.
    for (QLabel* label : {form_->Heure, form_->Duree, form_->Tarvelle1}) {
        const QFontMetricsF metrics(label->font());
        label->resize(qCeil(metrics.horizontalAdvance(label->text())),
                      qCeil(metrics.ascent() + metrics.descent()));
    }
    for (QLineEdit* edit : {form_->edHeure, form_->edDuree})
        edit->setFixedHeight(edit->fontMetrics().height() + kEditPadding);
    // A control too narrow for its caption in this font and style grows to the right, where
    // the layout leaves blue; the scrolled area grows with it.
    for (QWidget* control : std::initializer_list<QWidget*>{form_->edHeure, form_->edDuree,
                                                            form_->rbCreuses, form_->bnCalcul}) {
        control->resize(control->width() + CaptionShortfall(control), control->height());
    }
    const QRect extent = form_->clientArea->childrenRect();
    form_->clientArea->setMinimumSize(form_->clientArea->minimumSize().expandedTo(
        QSize(extent.right() + 1, extent.bottom() + 1)));
}

// Every place and size of the layout, the window's included, times `scale`: the proportions of
// the design hold around a taller text.
void TTarvelle::ScaleLayout(qreal scale) {
    if (scale == 1)
        return;
    auto scaled = [scale](const QRect& place) {
        return QRect(qRound(place.x() * scale), qRound(place.y() * scale),
                     qRound(place.width() * scale), qRound(place.height() * scale));
    };
    QList<QWidget*> placed = form_->clientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (int day = 0; day < form_->rgJour->Items().size(); ++day)
        placed << form_->rgJour->Item(day);
    for (QWidget* control : placed)
        control->setGeometry(scaled(control->geometry()));
    form_->clientArea->setMinimumSize(form_->clientArea->minimumSize() * scale);
    resize(size() * scale);
}

// The stored position holds unless the window would then leave the screen's available area, as
// it does with a scale factor of 2 on a 1280x1024 screen: then it moves onto the screen before
// it is mapped, and where even then it cannot fit, it shrinks to the available area and its
// scroll bars show the rest. The position is the frame's, so that the window manager puts the
// title bar, not the client area, there. Later moves are the user's.
void TTarvelle::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placedOnScreen_ || screen() == nullptr || windowHandle() == nullptr)
        return;
    placedOnScreen_ = true;
    const QMargins frame = windowHandle()->frameMargins();
    placedWithFrame_ =
        frame.isNull() ? kFrameAllowance : frame + BordersBeyondQtFrame(*windowHandle());
    PlaceFrame(placedWithFrame_, true);
}

// Where the window manager's frame was not known before the window was mapped, the moves that
// it makes while it frames the window show the real one, perhaps in steps: a frame larger than
// the allowance (a title bar in a large font) places the window again. A window that the window
// manager has maximised, minimised or resized (a rule, the user) is its to place: a frame and a
// size read between two of its steps would otherwise take the maximised size as the normal one,
// and un-maximising would give back the screen's size.
void TTarvelle::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!placedOnScreen_ || windowHandle() == nullptr)
        return;
    if ((windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) ||
        size() != placedSize_)
        return;
    const QMargins qtFrame = windowHandle()->frameMargins();
    if (qtFrame.isNull())
        return;
    const QMargins frame = qtFrame + BordersBeyondQtFrame(*windowHandle());
    if (frame == placedWithFrame_)
        return;
    placedWithFrame_ = frame;
    PlaceFrame(frame, false);
}

void TTarvelle::PlaceFrame(const QMargins& frame, bool first) {
    // Qt's frame position lies inside the outer corner by the borders that Qt leaves out.
    const QMargins beyond = BordersBeyondQtFrame(*windowHandle());
    const QPoint beyondCorner(beyond.left(), beyond.top());
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // From the stored place each time: while the window manager frames the window, Qt may still
    // hold the position from before the window was framed.
    // At a fractional scale the frame's logical margins are rounded: a frame that ends on the
    // available area's last logical pixel can end a device pixel beyond it, and the window
    // manager then moves it again, by a logical pixel past the edge. A pixel of slack keeps the
    // device frame inside.
    QRect available = screen()->availableGeometry();
    if (!qFuzzyCompare(devicePixelRatioF(), std::round(devicePixelRatioF())))
        available.adjust(0, 0, -1, -1);
    const QRect placed = PlacedOnScreen(QRect(kWindowPosition, size() + frameSize), available);
    const QSize placedSize = placed.size() - frameSize;
    if (!first && placed.topLeft() == placedCorner_ && placedSize == size())
        return;
    resize(placedSize);
    placedSize_ = placedSize;
    placedCorner_ = placed.topLeft();
    // The widget's move alone would have the window manager put the client area at the point;
    // the frame position asks it for the frame there. Both, since showing the widget sets the
    // platform window's geometry from the widget's own.
    const QPoint framePosition = placed.topLeft() + beyondCorner;
    move(framePosition);
    windowHandle()->setFramePosition(framePosition);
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
                                                       numtools::rtl::CurrentRegionalSettings()));
}

void TTarvelle::bnCalculClick() {
    app::ShowCallPrice(*form_->nlCout, form_->edHeure->text(), form_->edDuree->text(),
                       form_->rbCreuses->Checked());
}

} // namespace app
