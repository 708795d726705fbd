/*
 * Runs the example tables of the documentation page as data-driven tests. DocTable cuts one marked
 * table out of the page and returns its cleaned cells, and each _data function turns those rows
 * into test rows. The matching test sets a row's inputs on a fresh label through its properties,
 * then compares what the label shows or converts to with the remaining cells. A regional settings
 * scope is opened before each label, so the separators are known.
 */
#include "numtools/num_label.h"

#include "core/testing/settings.h"
#include "numtools/rtl/regional_settings.h"

#include <QFile>
#include <QtTest>

// The example tables of docs/numtools.md are test tables: every row is checked against a real
// label, so the page cannot drift from the controls.
namespace {

// The rows of the table between "<!-- NAME: begin -->" and "<!-- NAME: end -->", header and rule
// left out, each cell trimmed and out of its backticks; "(empty)" is the empty text.
QList<QStringList> DocTable(const char* name) {
    QFile file(QStringLiteral(NUMTOOLS_DOC));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", NUMTOOLS_DOC);
    const QString text = QString::fromUtf8(file.readAll());
    const QString begin = QStringLiteral("<!-- %1: begin -->").arg(QLatin1String(name));
    const QString end = QStringLiteral("<!-- %1: end -->").arg(QLatin1String(name));
    const qsizetype from = text.indexOf(begin);
    const qsizetype to = text.indexOf(end);
    // A missing end marker gives -1, which is below from, so the second condition catches that
    // too. qFatal aborts the run, so a renamed marker cannot pass as an empty table.
    if (from < 0 || to < from)
        qFatal("%s has no table %s", NUMTOOLS_DOC, name);
    QList<QStringList> rows;
    const QStringList lines = text.mid(from + begin.size(), to - from - begin.size())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // When the begin marker ends its line, SkipEmptyParts drops what is left of that line, so
    // indices 0 and 1 are the header and the rule.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList cells = lines[i].split(QLatin1Char('|'));
        // "| a | b |" splits into four parts, the first and last empty; dropping those leaves two
        // cells. Rows therefore need both outer pipes, and no cell can contain one.
        cells = cells.mid(1, cells.size() - 2);
        for (QString& cell : cells) {
            cell = cell.trimmed();
            // Trimming comes before the backticks go, so spaces inside them survive as part of a
            // mask or an expected text.
            if (cell.startsWith(QLatin1Char('`')) && cell.endsWith(QLatin1Char('`')))
                cell = cell.mid(1, cell.size() - 2);
            if (cell == QStringLiteral("(empty)"))
                cell.clear();
        }
        rows << cells;
    }
    return rows;
}

} // namespace

class TestNumtoolsDoc : public QObject {
    Q_OBJECT

private slots:
    void maskExamples_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("numericType");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("fullStop");
        const QList<QStringList> rows = DocTable("mask examples");
        // Without a minimum, a table that lost most of its rows would still pass.
        QVERIFY(rows.size() >= 10);
        for (const QStringList& row : rows) {
            QCOMPARE(row.size(), 5);
            QTest::addRow("%s %s %s", qPrintable(row[0]), qPrintable(row[1]), qPrintable(row[2]))
                << row[0] << row[1] << row[2].toDouble() << row[3] << row[4];
        }
    }
    void maskExamples() {
        QFETCH(QString, mask);
        QFETCH(QString, numericType);
        QFETCH(double, value);
        QFETCH(QString, comma);
        QFETCH(QString, fullStop);
        for (const auto& [settings, shown] :
             {std::pair{numtools::rtl::testing::Comma(), comma},
              std::pair{numtools::rtl::testing::FullStop(), fullStop}}) {
            // Must precede the label, whose initial mask and text are already built with the
            // separators in force.
            const numtools::rtl::ScopedRegionalSettings scope(settings);
            numtools::TNumLabel label;
            // setProperty returns false for an undeclared name, so a misspelt property fails here
            // instead of leaving a default in place.
            QVERIFY(label.setProperty("Mask", mask));
            QVERIFY(label.setProperty("NumericType", numericType));
            QVERIFY(label.setProperty("Value", value));
            QCOMPARE(label.text(), shown);
        }
    }

    void conversionExamples_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("useRounding");
        QTest::addColumn<int>("smallInt");
        QTest::addColumn<int>("longInt");
        QTest::addColumn<double>("rounded");
        const QList<QStringList> rows = DocTable("conversion examples");
        QVERIFY(rows.size() >= 5);
        for (const QStringList& row : rows) {
            QCOMPARE(row.size(), 5);
            QTest::addRow("%s %s", qPrintable(row[0]), qPrintable(row[1]))
                << row[0].toDouble() << (row[1] == QStringLiteral("true")) << row[2].toInt()
                << row[3].toInt() << row[4].toDouble();
        }
    }
    void conversionExamples() {
        QFETCH(double, value);
        QFETCH(bool, useRounding);
        QFETCH(int, smallInt);
        QFETCH(int, longInt);
        QFETCH(double, rounded);
        const numtools::rtl::ScopedRegionalSettings scope(numtools::rtl::testing::FullStop());
        numtools::TNumLabel label;
        QVERIFY(label.setProperty("UseRounding", useRounding));
        QVERIFY(label.setProperty("Value", value));
        QCOMPARE(label.AsSmallInt(), smallInt);
        QCOMPARE(label.AsLongInt(), longInt);
        QCOMPARE(label.AsRounded(), rounded);
    }
};

QTEST_MAIN(TestNumtoolsDoc)
#include "test_numtools_doc.moc"
