#include "numtools_collection.h"

#include "control_plugin.h"

#include "numtools/custom_str_edit.h"
#include "numtools/num_label.h"

#include <QGuiApplication>
#include <QPalette>
#include <QXmlStreamWriter>

namespace numtools::designer {
namespace {

void WriteProperty(QXmlStreamWriter& xml, const char* name, const char* type, const QString& value,
                   bool translatable = true) {
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(name));
    // The controls' own properties have setters of their own names (SetMask), which uic
    // reaches through setProperty only.
    if (QChar(QLatin1Char(name[0])).isUpper())
        xml.writeAttribute(QStringLiteral("stdset"), QStringLiteral("0"));
    xml.writeStartElement(QString::fromLatin1(type));
    if (!translatable)
        xml.writeAttribute(QStringLiteral("notr"), QStringLiteral("true"));
    xml.writeCharacters(value);
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteGeometry(QXmlStreamWriter& xml, int width, int height) {
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("geometry"));
    xml.writeStartElement(QStringLiteral("rect"));
    xml.writeTextElement(QStringLiteral("x"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("y"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("width"), QString::number(width));
    xml.writeTextElement(QStringLiteral("height"), QString::number(height));
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteColor(QXmlStreamWriter& xml, const char* name, const QColor& color) {
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(name));
    xml.writeAttribute(QStringLiteral("stdset"), QStringLiteral("0"));
    xml.writeStartElement(QStringLiteral("color"));
    xml.writeTextElement(QStringLiteral("red"), QString::number(color.red()));
    xml.writeTextElement(QStringLiteral("green"), QString::number(color.green()));
    xml.writeTextElement(QStringLiteral("blue"), QString::number(color.blue()));
    xml.writeEndElement();
    xml.writeEndElement();
}

// Opens <ui><widget class name>; CloseDomXml ends it with the custom widget's entry, whose Mask
// is a plain string: a translatable one would move to retranslateUi, behind the properties that
// must follow it.
void OpenDomXml(QXmlStreamWriter& xml, const QString& className, const QString& objectName) {
    xml.writeStartElement(QStringLiteral("ui"));
    xml.writeAttribute(QStringLiteral("language"), QStringLiteral("c++"));
    xml.writeStartElement(QStringLiteral("widget"));
    xml.writeAttribute(QStringLiteral("class"), className);
    xml.writeAttribute(QStringLiteral("name"), objectName);
}

void CloseDomXml(QXmlStreamWriter& xml, const QString& className, bool hasMask) {
    xml.writeEndElement(); // widget
    xml.writeStartElement(QStringLiteral("customwidgets"));
    xml.writeStartElement(QStringLiteral("customwidget"));
    xml.writeTextElement(QStringLiteral("class"), className);
    if (hasMask) {
        xml.writeStartElement(QStringLiteral("propertyspecifications"));
        xml.writeStartElement(QStringLiteral("stringpropertyspecification"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Mask"));
        xml.writeAttribute(QStringLiteral("notr"), QStringLiteral("true"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("singleline"));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement(); // customwidget
    xml.writeEndElement(); // customwidgets
    xml.writeEndElement(); // ui
}

const QString kNumLabelClass = QStringLiteral("numtools::TNumLabel");
const QString kStrEditClass = QStringLiteral("numtools::TCustomStrEdit");

// A new label as a layout records it from the start: disabled and in the button colour, as it
// is created, with its decimals, its mask (written with a full stop, which each locale reads as
// its own separator) and its rounding, which declare no default.
QString NumLabelDomXml() {
    const TNumLabel created;
    QString text;
    QXmlStreamWriter xml(&text);
    OpenDomXml(xml, kNumLabelClass, QStringLiteral("numLabel"));
    // One line high, as the edit: a label made without a parent has a window's height.
    WriteGeometry(xml, created.width(), created.sizeHint().height());
    WriteProperty(xml, "enabled", "bool", created.isEnabled() ? "true" : "false");
    WriteColor(xml, "Color", created.Color());
    WriteProperty(xml, "Decimals", "number", QString::number(created.Decimals()));
    WriteProperty(xml, "Mask", "string", QStringLiteral("0.00"), false);
    WriteProperty(xml, "UseRounding", "bool", created.UseRounding() ? "true" : "false");
    CloseDomXml(xml, kNumLabelClass, true);
    return text;
}

QString StrEditDomXml() {
    const TCustomStrEdit created;
    QString text;
    QXmlStreamWriter xml(&text);
    OpenDomXml(xml, kStrEditClass, QStringLiteral("strEdit"));
    WriteGeometry(xml, created.sizeHint().width(), created.sizeHint().height());
    CloseDomXml(xml, kStrEditClass, false);
    return text;
}

} // namespace

NumtoolsCollection::NumtoolsCollection(QObject* parent) : QObject(parent) {
    controls_.append(new ControlPlugin(
        {kNumLabelClass, QStringLiteral("numtools/num_label.h"),
         QStringLiteral("Numeric label: a value shown through a format mask"),
         QStringLiteral("A read-only field that shows Value through Mask as a number, an amount "
                        "followed by the regional currency string, or a percentage, with the "
                        "user's decimal and thousands separators. Decimals follows the mask; "
                        "UseRounding chooses between rounding and truncation for the integer "
                        "conversions."),
         QColor(0xd4, 0xd0, 0xc8), [](QWidget* parent) { return new TNumLabel(parent); },
         NumLabelDomXml},
        this));
    controls_.append(new ControlPlugin(
        {kStrEditClass, QStringLiteral("numtools/custom_str_edit.h"),
         QStringLiteral("Right-aligned edit"),
         QStringLiteral("A single-line edit that shows its text right-aligned while it does not "
                        "have the focus, and edits it as an ordinary line edit while it has it."),
         QColor(Qt::white), [](QWidget* parent) { return new TCustomStrEdit(parent); },
         StrEditDomXml},
        this));
}

} // namespace numtools::designer
