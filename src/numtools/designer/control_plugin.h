#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>

namespace numtools::designer {

// What Designer's widget box shows of one control, and how Designer makes one.
struct ControlDescription {
    QString className;   // with its namespace, as uic writes it
    QString includeFile; // as the generated form includes it
    QString toolTip;
    QString whatsThis;
    QColor iconFill; // the control's background in its icon
    std::function<QWidget*(QWidget* parent)> create;
    // The widget that Designer drops on a form: the properties written here are recorded in
    // the form from the start.
    std::function<QString()> domXml;
};

// One control of the collection, in the "Numtools" group.
class ControlPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    ControlPlugin(ControlDescription description, QObject* parent);

    QString name() const override { return description_.className; }
    QString group() const override { return QStringLiteral("Numtools"); }
    QString toolTip() const override { return description_.toolTip; }
    QString whatsThis() const override { return description_.whatsThis; }
    QString includeFile() const override { return description_.includeFile; }
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* parent) override { return description_.create(parent); }
    bool isInitialized() const override { return initialized_; }
    void initialize(QDesignerFormEditorInterface*) override { initialized_ = true; }
    QString domXml() const override { return description_.domXml(); }

private:
    ControlDescription description_;
    bool initialized_ = false;
};

} // namespace numtools::designer
