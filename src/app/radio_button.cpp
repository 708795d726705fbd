#include "app/radio_button.h"

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {
    setAutoExclusive(false);
    setFocusPolicy(Qt::ClickFocus);
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == isChecked())
        return;
    setChecked(checked);
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    if (checked)
        emit OnClick(this);
}

void TRadioButton::nextCheckState() {
    SetChecked(true);
}
