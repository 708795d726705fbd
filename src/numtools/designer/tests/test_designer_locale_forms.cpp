#include "numtools/num_label.h"

#include "ui_saved_C.h"
#include "ui_saved_de_DE.h"
#include "ui_saved_fr_FR.h"
#include "ui_version_1_0_0_form.h"

#include <QApplication>
#include <QFile>
#include <QFormBuilder>
#include <QLineEdit>
#include <QLocale>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

// Forms saved by Designer with the plugin under C, fr_FR and de_DE (by save_designer_form, as
// the build runs it), and one that version 1.0.0's plugin saved under fr_FR, read under the
// locale of this test's environment: ctest runs it under C, fr_FR and de_DE. Each is read
// through the code that uic generates for it and through QFormBuilder with the plugin, and every
// label must show what its author saw, in the separators of the locale that reads it.
namespace {

// What a label shows under each locale that reads the form.
struct Shown {
    const char* label;
    const char* c;
    const char* fr;
    const char* de;
};

// The labels of save_designer_form, the same in every form that it saves. fr_FR and de_DE take
// the first comma of #,##0.00 for the decimal point, as every mask given there.
const Shown kSaved[] = {
    {"nlDropped", "4.68", "4,68", "4,68"},
    {"nlTyped", "2.500", "2,500", "2,500"},
    {"nlGrouped", "1,234.57", "1 234,56780", "1.234,56780"},
    {"nlRebuilt", "2.500", "2,500", "2,500"},
    {"nlExponent", "1.23E+03", "1,23E+03", "1,23E+03"},
};

// The same labels as 1.0.0 saved them under fr_FR, each mask in its regional form, read with
// the comma that its author saw as the decimal point; #,##0.00 showed five decimals there.
const Shown kVersion100[] = {
    {"nlDropped", "4.68", "4,68", "4,68"},
    {"nlTyped", "2.500", "2,500", "2,500"},
    {"nlGrouped", "1,234.56780", "1 234,56780", "1.234,56780"},
    {"nlRebuilt", "2.500", "2,500", "2,500"},
    {"nlExponent", "1.23E+03", "1,23E+03", "1,23E+03"},
};

template <class Ui> std::unique_ptr<QWidget> Generated() {
    auto form = std::make_unique<QWidget>();
    Ui ui;
    ui.setupUi(form.get());
    return form;
}

const std::map<QString, std::function<std::unique_ptr<QWidget>()>> kGenerated = {
    {QStringLiteral("saved_C"), Generated<Ui::Saved_C>},
    {QStringLiteral("saved_fr_FR"), Generated<Ui::Saved_fr_FR>},
    {QStringLiteral("saved_de_DE"), Generated<Ui::Saved_de_DE>},
    {QStringLiteral("version_1_0_0_form"), Generated<Ui::Version100Form>},
};

QString FormFile(const QString& form) {
    return form == QStringLiteral("version_1_0_0_form")
               ? QStringLiteral(VERSION_1_0_0_FORM)
               : QStringLiteral(SAVED_FORMS "/%1.ui").arg(form);
}

} // namespace

class TestDesignerLocaleForms : public QObject {
    Q_OBJECT

    QString locale_ = QLocale::system().name();

    const char* ShownHere(const Shown& shown) const {
        return locale_ == QStringLiteral("fr_FR")   ? shown.fr
               : locale_ == QStringLiteral("de_DE") ? shown.de
                                                    : shown.c;
    }

private slots:
    void initTestCase() {
        QVERIFY2(QStringList({"C", "fr_FR", "de_DE"}).contains(locale_), qPrintable(locale_));
    }

    void labelsShowWhatTheirAuthorSaw_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        for (const char* form : {"saved_C", "saved_fr_FR", "saved_de_DE"})
            for (const Shown& shown : kSaved)
                QTest::addRow("%s %s", form, shown.label)
                    << form << shown.label << QString::fromUtf8(ShownHere(shown));
        for (const Shown& shown : kVersion100)
            QTest::addRow("version_1_0_0_form %s", shown.label)
                << "version_1_0_0_form" << shown.label << QString::fromUtf8(ShownHere(shown));
    }
    void labelsShowWhatTheirAuthorSaw() {
        QFETCH(QString, form);
        QFETCH(QString, label);
        QFETCH(QString, shown);

        const std::unique_ptr<QWidget> generated = kGenerated.at(form)();
        const auto* byUic = generated->findChild<numtools::TNumLabel*>(label);
        QVERIFY(byUic);
        QCOMPARE(byUic->text(), shown);

        QFormBuilder builder;
        builder.setPluginPath({QStringLiteral(NUMTOOLS_DESIGNER_PLUGIN_DIR)});
        QFile file(FormFile(form));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const std::unique_ptr<QWidget> loaded(builder.load(&file));
        QVERIFY2(loaded, qPrintable(builder.errorString()));
        const auto* byBuilder = loaded->findChild<QLineEdit*>(label);
        QVERIFY(byBuilder);
        QCOMPARE(QString::fromLatin1(byBuilder->metaObject()->className()),
                 QStringLiteral("numtools::TNumLabel"));
        QCOMPARE(byBuilder->text(), shown);
    }

    // Forms apply the recorded properties in their order, and a mask given after a count
    // replaces the mask that the count built: each label saved records Decimals, then Mask.
    void savedFormsRecordDecimalsBeforeMask_data() {
        QTest::addColumn<QString>("form");
        for (const char* form : {"saved_C", "saved_fr_FR", "saved_de_DE"})
            QTest::newRow(form) << form;
    }
    void savedFormsRecordDecimalsBeforeMask() {
        QFETCH(QString, form);
        QFile file(FormFile(form));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QXmlStreamReader xml(&file);
        int labels = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QStringLiteral("widget") ||
                xml.attributes().value(QStringLiteral("class")) !=
                    QStringLiteral("numtools::TNumLabel"))
                continue;
            const QString name = xml.attributes().value(QStringLiteral("name")).toString();
            QStringList recorded;
            while (xml.readNextStartElement()) {
                if (xml.name() == QStringLiteral("property"))
                    recorded << xml.attributes().value(QStringLiteral("name")).toString();
                xml.skipCurrentElement();
            }
            const qsizetype decimals = recorded.indexOf(QStringLiteral("Decimals"));
            QVERIFY2(decimals >= 0, qPrintable(name));
            QVERIFY2(decimals < recorded.indexOf(QStringLiteral("Mask")), qPrintable(name));
            ++labels;
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(labels, int(std::size(kSaved)));
    }
};

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TestDesignerLocaleForms test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_designer_locale_forms.moc"
