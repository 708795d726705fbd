#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TTarvelle;
}

namespace app {

class SpokenNotice;

// The calculator's window: the day, the start time and the duration of a call, the off-peak
// indicator and the compute button, built from the stored layout in tarvelle.ui. The form is
// the window's own: other code reaches its controls as the user does, by their names.
class TTarvelle : public QWidget {
    Q_OBJECT

public:
    explicit TTarvelle(QWidget* parent = nullptr);
    ~TTarvelle() override;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private slots:
    // Reached through the events that BindEvents binds; each runs under Guarded, so an error
    // goes to the application object.
    void rbCreusesClick();
    void rgJourClick();
    void bnCalculClick();

private:
    // Labels take the size of their caption and edits the height of their text, in the font
    // that the desktop really gives.
    void FitToFont();
    void ScaleLayout(qreal scale);
    void BindEvents();
    // What a screen reader speaks of the rule's work and of a press, wherever the focus is.
    void SayOffPeak();
    void SayPrice();
    // Moves the window from its stored place, and cuts it where it must, so that its frame of
    // these margins lies on the screen's available area; after the first time, only where that
    // changes where it was placed.
    void PlaceFrame(const QMargins& frame, bool first);

    std::unique_ptr<Ui::TTarvelle> form_;
    SpokenNotice* notice_ = nullptr;
    bool placedOnScreen_ = false;
    // The window manager's frame, or the allowance for it, that the window was last placed with.
    QMargins placedWithFrame_;
    // The window's size when it was last placed, another being the window manager's, and the
    // outer corner that it was placed at.
    QSize placedSize_;
    QPoint placedCorner_;
};

} // namespace app
