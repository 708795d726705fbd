#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerWidgetDataBaseInterface>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QHashSeed>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// Designer's own form editor with the built plugin, as a user meets the controls there: both
// dropped on a form from what the widget box drops, the label's properties in the property
// editor and in the form that Designer saves.
class TestDesignerEditor : public QObject {
    Q_OBJECT

    QTemporaryDir plugins_;
    // This instance serves only to read the domXml texts; the editor core finds the plugin through
    // the copy made in initTestCase.
    QPluginLoader loader_{QStringLiteral(NUMTOOLS_DESIGNER_PLUGIN)};
    QDesignerFormEditorInterface* core_ = nullptr;
    // Parent of the property editor and the form window. As a member it is destroyed before the
    // QObject base deletes core_, so both go while the core they use still exists.
    QWidget host_;
    QDesignerPropertyEditorInterface* editor_ = nullptr;
    QDesignerFormWindowInterface* form_ = nullptr;

    // What the widget box drops for the control: the widget of its domXml.
    QString Dropped(const QString& className) {
        auto* collection =
            qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader_.instance());
        for (QDesignerCustomWidgetInterface* control : collection->customWidgets()) {
            if (control->name() != className)
                continue;
            const QString xml = control->domXml();
            const qsizetype start = xml.indexOf(QStringLiteral("<widget"));
            // The 9 is the length of "</widget>", so the cut keeps the closing tag and leaves out
            // the ui wrapper and the customwidgets entry, which have no place inside another
            // form's widget.
            const qsizetype end = xml.lastIndexOf(QStringLiteral("</widget>")) + 9;
            return xml.mid(start, end - start);
        }
        // An unknown class gives an empty fragment: the form then lacks the control, and
        // initTestCase fails at Label() or Edit().
        return {};
    }

    QWidget* Label() const {
        return form_->mainContainer()->findChild<QWidget*>(QStringLiteral("numLabel"));
    }
    QWidget* Edit() const {
        return form_->mainContainer()->findChild<QWidget*>(QStringLiteral("strEdit"));
    }

    // The piece of a saved form that records the widget of that name.
    static QString Recorded(const QString& saved, const QString& name) {
        const qsizetype start = saved.indexOf(QStringLiteral("name=\"%1\"").arg(name));
        return start < 0
                   ? QString()
                   : saved.mid(start, saved.indexOf(QStringLiteral("</widget>"), start) - start);
    }

    // Every name that the property editor lists for the object, groups and properties alike.
    QStringList Listed(QObject* object) const {
        editor_->setObject(object);
        QStringList names;
        for (const QTreeWidget* tree : host_.findChildren<QTreeWidget*>()) {
            QList<QTreeWidgetItem*> items;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                items << tree->topLevelItem(i);
            // Breadth first: each item taken from the front puts its children at the back, so
            // nested properties are reached at any depth.
            while (!items.isEmpty()) {
                QTreeWidgetItem* item = items.takeFirst();
                names << item->text(0);
                for (int i = 0; i < item->childCount(); ++i)
                    items << item->child(i);
            }
        }
        return names;
    }

private slots:
    void initTestCase() {
        QVERIFY2(loader_.load(), qPrintable(loader_.errorString()));
        // Designer finds its plugins in the folder "designer" of each library path.
        QVERIFY(QDir(plugins_.path()).mkdir(QStringLiteral("designer")));
        QVERIFY(QFile::copy(loader_.fileName(),
                            plugins_.filePath(QStringLiteral("designer/libnumtools_designer.so"))));
        // Must come before the core is created and its plugins are initialised, or their search
        // would not include the temporary folder.
        QCoreApplication::addLibraryPath(plugins_.path());
        core_ = QDesignerComponents::createFormEditor(this);
        QDesignerComponents::initializeResources();
        QDesignerComponents::initializePlugins(core_);
        editor_ = QDesignerComponents::createPropertyEditor(core_, &host_);
        core_->setPropertyEditor(editor_);
        core_->setIntegration(new QDesignerIntegration(core_, this));
        // The index is -1 for an unknown class. A failure here ends the setup and skips the tests,
        // before a form is built without the plugin's label.
        QVERIFY(core_->widgetDataBase()->indexOfClassName(QStringLiteral("numtools::TNumLabel")) >=
                0);

        form_ = core_->formWindowManager()->createFormWindow(&host_);
        // The two-argument arg() fills both places in one pass, so a percent sign in the first
        // fragment is not taken for a place marker. The form has no layout, which leaves the
        // controls at their recorded geometry.
        form_->setContents(QStringLiteral("<ui version=\"4.0\"><class>Form</class>"
                                          "<widget class=\"QWidget\" name=\"Form\">%1%2</widget>"
                                          "</ui>")
                               .arg(Dropped(QStringLiteral("numtools::TNumLabel")),
                                    Dropped(QStringLiteral("numtools::TCustomStrEdit"))));
        core_->formWindowManager()->setActiveFormWindow(form_);
        QVERIFY(Label());
        QVERIFY(Edit());
    }

    // A label made without a parent has a window's default height (480 pixels): the label is
    // dropped one line high, as the edit is.
    void droppedLabelIsOneLineHigh() {
        QCOMPARE(Label()->height(), Edit()->height());
        // Equal heights alone would also pass if both were tall. With a 17-pixel font, for
        // example, the limit is 34, which 480 exceeds.
        QVERIFY2(Label()->height() < 2 * Label()->fontMetrics().height(),
                 qPrintable(QString::number(Label()->height())));
    }

    // The values that a dropped label records before the user changes anything, as Designer
    // saves them: the mask as a new label is given it, with a full stop that every locale reads
    // as its own separator, although this test's labels show a comma.
    void droppedLabelSavesItsValues() {
        const QString label = Recorded(form_->contents(), QStringLiteral("numLabel"));
        for (const char* recorded :
             {R"(name="Decimals" stdset="0">\s*<number>2</number>)",
              R"(name="Mask" stdset="0">\s*<string notr="true">0\.00</string>)",
              R"(name="UseRounding" stdset="0">\s*<bool>true</bool>)",
              R"(name="enabled">\s*<bool>false</bool>)"})
            QVERIFY2(label.contains(QRegularExpression(QLatin1String(recorded))),
                     qPrintable(label));
    }

    // Forms apply Decimals before Mask (a mask given after a count replaces the mask that the
    // count built), so a form read back shows the same only if Designer writes them in that
    // order, whatever the seed of Qt's hashes, which orders other writers' properties.
    void savedFormRecordsDecimalsBeforeMask() {
        for (int run = 0; run < 16; ++run) {
            QHashSeed::resetRandomGlobalSeed();
            const QString label = Recorded(form_->contents(), QStringLiteral("numLabel"));
            const qsizetype decimals = label.indexOf(QStringLiteral("name=\"Decimals\""));
            QVERIFY2(decimals >= 0, qPrintable(label));
            QVERIFY2(decimals < label.indexOf(QStringLiteral("name=\"Mask\"")), qPrintable(label));
        }
    }

    void propertyEditorListsEveryProperty() {
        const QStringList listed = Listed(Label());
        for (const char* name :
             {"BorderStyle", "Color", "Decimals", "Mask", "NumericType", "UseRounding", "Value"})
            QVERIFY2(listed.contains(QLatin1String(name)), name);
    }

    // Each property that the user changes is in the form that Designer saves.
    void savedFormRecordsEveryProperty_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("BorderStyle")
            << "BorderStyle" << QVariant(QStringLiteral("bsNone")) << "bsNone";
        QTest::newRow("Color") << "Color" << QVariant(QColor(Qt::red)) << "<red>255</red>";
        QTest::newRow("Decimals") << "Decimals" << QVariant(5) << "<number>5</number>";
        QTest::newRow("Mask") << "Mask" << QVariant(QStringLiteral("000' km'")) << "000' km'";
        // As typed, not in the regional form that this test's labels store (#,##0,00).
        QTest::newRow("Mask with a full stop")
            << "Mask" << QVariant(QStringLiteral("#,##0.00")) << ">#,##0.00<";
        QTest::newRow("NumericType")
            << "NumericType" << QVariant(QStringLiteral("ntCurrency")) << "ntCurrency";
        QTest::newRow("UseRounding") << "UseRounding" << QVariant(false) << "<bool>false</bool>";
        QTest::newRow("Value") << "Value" << QVariant(12.5) << "<double>12.5";
    }
    void savedFormRecordsEveryProperty() {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, recorded);
        QVERIFY(Label()->setProperty(qPrintable(name), value));
        auto* sheet =
            qt_extension<QDesignerPropertySheetExtension*>(core_->extensionManager(), Label());
        QVERIFY(sheet);
        const int index = sheet->indexOf(name);
        QVERIFY(index >= 0);
        sheet->setChanged(index, true);
        const QString saved = form_->contents();
        const qsizetype at = saved.indexOf("<property name=\"" + name + "\"");
        QVERIFY2(at >= 0, qPrintable(saved));
        const qsizetype end = saved.indexOf(QStringLiteral("</property>"), at);
        QVERIFY2(saved.mid(at, end - at).contains(recorded), qPrintable(saved.mid(at, end - at)));
    }
};

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Created after the application, because its host_ member is a widget and needs one.
    TestDesignerEditor test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_designer_editor.moc"
