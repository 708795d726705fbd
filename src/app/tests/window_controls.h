#pragma once

#include "app/radio_button.h"
#include "app/radio_group.h"
#include "numtools/num_label.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

// The window's controls, found by the names that its form gives them, as a user or an
// accessibility client reaches them: the form itself is the window's own.
struct WindowControls {
    explicit WindowControls(const QWidget& window)
        : rgJour(Find<app::TRadioGroup>(window, "rgJour")),
          edHeure(Find<QLineEdit>(window, "edHeure")), edDuree(Find<QLineEdit>(window, "edDuree")),
          rbCreuses(Find<app::TRadioButton>(window, "rbCreuses")),
          bnCalcul(Find<QPushButton>(window, "bnCalcul")),
          nlCout(Find<numtools::TNumLabel>(window, "nlCout")),
          scrollArea(Find<QScrollArea>(window, "scrollArea")) {}

    app::TRadioGroup* rgJour;
    QLineEdit* edHeure;
    QLineEdit* edDuree;
    app::TRadioButton* rbCreuses;
    QPushButton* bnCalcul;
    numtools::TNumLabel* nlCout;
    QScrollArea* scrollArea;

private:
    // A control that the form no longer has ends the run at once, naming it.
    template <class Control> static Control* Find(const QWidget& window, const char* name) {
        auto* control = window.findChild<Control*>(QString::fromLatin1(name));
        if (!control)
            qFatal("the window has no %s named %s", Control::staticMetaObject.className(), name);
        return control;
    }
};
