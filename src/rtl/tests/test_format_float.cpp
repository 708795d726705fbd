#include <QTest>

class Placeholder : public QObject {
    Q_OBJECT
private slots:
    void nothingYet() {}
};

QTEST_APPLESS_MAIN(Placeholder)
#include "test_format_float.moc"
