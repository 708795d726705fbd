#pragma once

#include <QRadioButton>

namespace app {

// A radio button alone in its window that only the program clears. Turning it on makes it a
// tab stop and raises OnClick before SetChecked returns; turning it off raises nothing; a
// user's click can only turn it on.
class TRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit TRadioButton(QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

signals:
    void OnClick(QObject* sender);

protected:
    void nextCheckState() override;
};

} // namespace app
