/*
 * Runs a table of texts through StripToNumber, each with the set of characters to keep, and
 * compares the results byte by byte. Characters outside the set are dropped, apart from special
 * treatment of a capital E and of signs. The rows pin down which rule wins when several apply.
 */
#include "numtools/strip_to_number.h"

#include <QtTest>

#include <string>

using numtools::CharSetOf;
using numtools::StripToNumber;

class TestStripToNumber : public QObject {
    Q_OBJECT

private slots:
    void strip_data() {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("stripped");
        const QByteArray number = "0123456789,.";

        QTest::newRow("exponent with sign")
            << number << QByteArray("1,5E-3") << QByteArray("1,5E-3");
        QTest::newRow("E first is dropped") << number << QByteArray("E5") << QByteArray("5");
        // The position in the input decides, not in the result: the x is dropped, yet E counts as
        // second and stays.
        QTest::newRow("E second is kept") << number << QByteArray("xE5") << QByteArray("E5");
        // A minus at the end moves to the front.
        QTest::newRow("trailing minus") << number << QByteArray("12-") << QByteArray("-12");
        QTest::newRow("lower-case e dropped") << number << QByteArray("1e5") << QByteArray("15");
        QTest::newRow("plus before any E") << number << QByteArray("+5") << QByteArray("5");
        QTest::newRow("every sign behind E")
            << number << QByteArray("5E+-2") << QByteArray("5E+-2");
        // Both sign rules apply: the minus stays because it follows an E, and being last it also
        // puts one in front.
        QTest::newRow("both signs") << number << QByteArray("1E5-") << QByteArray("-1E5-");
        QTest::newRow("lone minus") << number << QByteArray("-") << QByteArray("-");
        QTest::newRow("empty") << number << QByteArray("") << QByteArray("");
        QTest::newRow("leading minus") << number << QByteArray("-1,50") << QByteArray("-1,50");
        QTest::newRow("parentheses") << number << QByteArray("(1,50)") << QByteArray("1,50");
        // The currency sign is three bytes in UTF-8, none of them in the set, so all three go.
        QTest::newRow("separators and currency")
            << number << QByteArray("1 234,50\xE2\x82\xAC") << QByteArray("1234,50");
        // Membership in the set is tested first, so this minus stays in its place like a digit.
        QTest::newRow("set before signs")
            << QByteArray("0123456789-") << QByteArray("5-3") << QByteArray("5-3");
        QTest::newRow("E in the set, first")
            << QByteArray("0123456789E") << QByteArray("E5") << QByteArray("E5");
        QTest::newRow("space in the set")
            << QByteArray("0123456789 ,") << QByteArray("1 234,50 %") << QByteArray("1 234,50 ");
    }

    void strip() {
        QFETCH(QByteArray, members);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, stripped);
        const std::string result =
            StripToNumber(text.toStdString(), CharSetOf(members.toStdString()));
        QCOMPARE(QByteArray::fromStdString(result), stripped);
    }
};

QTEST_MAIN(TestStripToNumber)
#include "test_strip_to_number.moc"
