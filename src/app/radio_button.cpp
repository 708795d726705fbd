#include "app/radio_button.h"

#include <QAccessibleWidget>

namespace app {

namespace {

// Qt announces a radio button that is not auto-exclusive as a check box. The indicator looks
// and acts as a radio button (a click sets it, it never clears it), so it is announced as one,
// with its checked state and a toggle action that clicks it: Qt's own toggle would clear a set
// indicator, which no click can, and would skip the click event when it turns it on.
class AccessibleIndicator : public QAccessibleWidget {
public:
    explicit AccessibleIndicator(TRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !Button()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        return WithoutMnemonic(Button()->text());
    }

    QStringList actionNames() const override {
        QStringList names;
        if (Button()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            if (Button()->isEnabled())
                Button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    TRadioButton* Button() const { return static_cast<TRadioButton*>(widget()); }

    // "&&" stands for one ampersand; a single one marks the mnemonic and is not read out.
    static QString WithoutMnemonic(const QString& caption) {
        QString spoken;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == QLatin1Char('&') && ++i >= caption.size())
                break;
            spoken += caption[i];
        }
        return spoken;
    }
};

QAccessibleInterface* IndicatorInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(TRadioButton::staticMetaObject.className()) &&
        object->isWidgetType())
        return new AccessibleIndicator(static_cast<TRadioButton*>(object));
    return nullptr;
}

} // namespace

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {
    // Installing the same factory twice keeps one copy.
    QAccessible::installFactory(IndicatorInterface);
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

} // namespace app
