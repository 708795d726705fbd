#pragma once

#include "ui_tarvelle.h"

#include <QWidget>

// The calculator's window: the day, the start time and the duration of a call, the off-peak
// indicator and the compute button, built from the stored layout in tarvelle.ui.
class TTarvelle : public QWidget, public Ui::TTarvelle {
    Q_OBJECT

public:
    explicit TTarvelle(QWidget* parent = nullptr);

    void rbCreusesClick(QObject* Sender);
    void rgJourClick(QObject* Sender);
    void bnCalculClick(QObject* Sender);

private:
    // Labels take the size of their caption and edits the height of their text, in the font
    // that the desktop really gives.
    void FitToFont();
    void BindEvents();
};
