#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPalette>
#include <QPluginLoader>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

// The built Designer plugin, loaded as Designer loads it. It holds its own copy of the controls,
// so the test reaches them only as Designer does: through the interface, the meta-object and
// the properties. Its labels read this test's locale, fr_FR.UTF-8.
class TestDesignerPlugin : public QObject {
    Q_OBJECT

    QPluginLoader loader_{QStringLiteral(NUMTOOLS_DESIGNER_PLUGIN)};
    QDesignerCustomWidgetCollectionInterface* collection_ = nullptr;

    QDesignerCustomWidgetInterface* Control(const QString& name) const {
        for (QDesignerCustomWidgetInterface* control : collection_->customWidgets())
            if (control->name() == name)
                return control;
        return nullptr;
    }

    std::unique_ptr<QWidget> Create(const QString& name) {
        QDesignerCustomWidgetInterface* control = Control(name);
        return std::unique_ptr<QWidget>(control ? control->createWidget(nullptr) : nullptr);
    }

    // The names of the properties that the widget of domXml records, in order, whether each
    // is written for setProperty (stdset="0") and as a plain string (notr="true"), and the
    // value of each that is one number, string or Boolean.
    static QStringList RecordedProperties(const QString& domXml) {
        QXmlStreamReader xml(domXml);
        QStringList recorded;
        int depth = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                ++depth;
                if (depth == 3 && xml.name() == QStringLiteral("property")) {
                    QString entry = xml.attributes().value(QStringLiteral("name")).toString();
                    if (xml.attributes().value(QStringLiteral("stdset")) == QStringLiteral("0"))
                        entry += QStringLiteral(" stdset=0");
                    recorded << entry;
                }
                if (depth != 4)
                    continue;
                if (xml.attributes().value(QStringLiteral("notr")) == QStringLiteral("true"))
                    recorded.last() += QStringLiteral(" notr");
                if (QStringList{"number", "string", "bool"}.contains(xml.name())) {
                    recorded.last() += QStringLiteral(" = ") + xml.readElementText();
                    --depth;
                }
            } else if (xml.isEndElement()) {
                --depth;
            }
        }
        return xml.hasError() ? QStringList{xml.errorString()} : recorded;
    }

private slots:
    void initTestCase() {
        QVERIFY2(loader_.load(), qPrintable(loader_.errorString()));
        collection_ = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader_.instance());
        QVERIFY(collection_);
    }

    void listsBothControls() {
        QStringList names;
        for (QDesignerCustomWidgetInterface* control : collection_->customWidgets())
            names << control->name();
        QCOMPARE(names, (QStringList{QStringLiteral("numtools::TNumLabel"),
                                     QStringLiteral("numtools::TCustomStrEdit")}));
    }

    void describesEachControl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("includeFile");
        QTest::newRow("label") << "numtools::TNumLabel"
                               << "numtools/num_label.h";
        QTest::newRow("edit") << "numtools::TCustomStrEdit"
                              << "numtools/custom_str_edit.h";
    }
    void describesEachControl() {
        QFETCH(QString, name);
        QFETCH(QString, includeFile);
        QDesignerCustomWidgetInterface* control = Control(name);
        QVERIFY(control);
        QCOMPARE(control->group(), QStringLiteral("Numtools"));
        QCOMPARE(control->includeFile(), includeFile);
        QVERIFY(!control->toolTip().isEmpty());
        QVERIFY(control->whatsThis().size() > control->toolTip().size());
        QVERIFY(!control->icon().isNull());
        QVERIFY(!control->isContainer());
        control->initialize(nullptr);
        QVERIFY(control->isInitialized());

        QXmlStreamReader xml(control->domXml());
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QStringLiteral("ui"));
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QStringLiteral("widget"));
        QCOMPARE(xml.attributes().value(QStringLiteral("class")), name);

        const std::unique_ptr<QWidget> widget = Create(name);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), name);
        QVERIFY(qobject_cast<QLineEdit*>(widget.get()));
    }

    // What a new label records from the start: what its constructor sets other than the
    // declared defaults (enabled, Color) and the properties that declare no default, in the
    // order of their declaration, the controls' own through setProperty and the mask as a
    // plain string, with the values of a new label: the mask written with a full stop, as
    // every locale reads it, although this test's labels show a comma.
    void newLabelRecordsItsLayoutsProperties() {
        QCOMPARE(
            RecordedProperties(Control(QStringLiteral("numtools::TNumLabel"))->domXml()),
            (QStringList{QStringLiteral("geometry"), QStringLiteral("enabled = false"),
                         QStringLiteral("Color stdset=0"), QStringLiteral("Decimals stdset=0 = 2"),
                         QStringLiteral("Mask stdset=0 notr = 0.00"),
                         QStringLiteral("UseRounding stdset=0 = true")}));
    }

    // Designer's property editor lists the properties in declaration order, which is the
    // order in which a form records and applies them.
    void propertiesDeclaredInLayoutOrder() {
        const std::unique_ptr<QWidget> label = Create(QStringLiteral("numtools::TNumLabel"));
        const QMetaObject* meta = label->metaObject();
        const char* const order[] = {"BorderStyle", "Color",       "Decimals", "Mask",
                                     "NumericType", "UseRounding", "Value"};
        int previous = -1;
        for (const char* name : order) {
            const int index = meta->indexOfProperty(name);
            QVERIFY2(index > previous, name);
            QVERIFY2(meta->property(index).isDesignable(), name);
            previous = index;
        }
    }

    void declaredDefaults() {
        const std::unique_ptr<QWidget> label = Create(QStringLiteral("numtools::TNumLabel"));
        QCOMPARE(label->property("Decimals").toInt(), 2);
        // The mask as a new label is given it, which this locale shows with its comma.
        QCOMPARE(label->property("Mask").toString(), QStringLiteral("0.00"));
        QCOMPARE(label->property("UseRounding").toBool(), true);
        QCOMPARE(label->property("Value").toDouble(), 0.0);
        QCOMPARE(label->property("text").toString(), QStringLiteral("0,00"));
        QVERIFY(!label->isEnabled());

        // The properties with a declared default go back to it when Designer resets them;
        // the others declare none, and Designer keeps their values as given.
        const QMetaObject* meta = label->metaObject();
        const auto reset = [&](const char* name, const QVariant& other) {
            const QMetaProperty property = meta->property(meta->indexOfProperty(name));
            property.write(label.get(), other);
            property.reset(label.get());
            return property.read(label.get());
        };
        QCOMPARE(reset("BorderStyle", QStringLiteral("bsNone")).toInt(), 1);     // bsSingle
        QCOMPARE(reset("NumericType", QStringLiteral("ntCurrency")).toInt(), 0); // ntGeneral
        QCOMPARE(reset("Color", QColor(Qt::red)).value<QColor>(),
                 QGuiApplication::palette().color(QPalette::Base));
        for (const char* name : {"Decimals", "Mask", "UseRounding", "Value"})
            QVERIFY2(!meta->property(meta->indexOfProperty(name)).isResettable(), name);
    }

    // Properties set one by one in the order in which a form applies them.
    void propertiesInFormOrder_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("numericType");
        QTest::addColumn<bool>("useRounding");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("amount") << 2 << "0.00"
                                << "ntGeneral" << true << 1234.5 << "1234,50";
        QTest::newRow("decimals before mask") << 5 << "0.0"
                                              << "ntGeneral" << true << 2.25 << "2,3";
        QTest::newRow("currency") << 2 << "0.00"
                                  << "ntCurrency" << true << 12.345 << "12,35\u20ac";
        QTest::newRow("percentage") << 1 << "0.0"
                                    << "ntPercentage" << false << 0.25 << "25,0%";
        QTest::newRow("exponent") << 2 << "0.00E+00"
                                  << "ntGeneral" << true << 1234.5 << "1,23E+03";
    }
    void propertiesInFormOrder() {
        QFETCH(int, decimals);
        QFETCH(QString, mask);
        QFETCH(QString, numericType);
        QFETCH(bool, useRounding);
        QFETCH(double, value);
        QFETCH(QString, shown);
        const std::unique_ptr<QWidget> label = Create(QStringLiteral("numtools::TNumLabel"));
        QVERIFY(label->setProperty("Decimals", decimals));
        QVERIFY(label->setProperty("Mask", mask));
        QVERIFY(label->setProperty("NumericType", numericType));
        QVERIFY(label->setProperty("UseRounding", useRounding));
        QVERIFY(label->setProperty("Value", value));
        QCOMPARE(qobject_cast<QLineEdit*>(label.get())->text(), shown);
    }
};

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TestDesignerPlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_designer_plugin.moc"
