#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace app {

// A framed group of radio items in one column, exactly one of them selected. The arrow keys
// move the selection with wrap-around; only the selected item is a tab stop. OnClick is raised
// whenever the user changes the selection, never when the selected item is clicked again nor
// when the program sets ItemIndex.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    const QStringList& Items() const { return items_; }
    void setItems(const QStringList& items);

    int ItemIndex() const { return itemIndex_; }
    void setItemIndex(int index);

    QRadioButton* Item(int index) const;

signals:
    void OnClick(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Select(int index);
    void UpdateTabStops();

    QStringList items_;
    int itemIndex_ = -1;
    QButtonGroup* buttons_;
};

} // namespace app
