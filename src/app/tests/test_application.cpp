#include "app/application.h"
#include "app/handler_guard.h"
#include "rtl/exception.h"
#include "rtl/regional_settings.h"
#include "rtl/testing/settings.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace std::string_literals;

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void titleFromExecutable_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/Tarvelle"
                               << "Tarvelle";
        QTest::newRow("lowered after the first") << "/opt/TARVELLE"
                                                 << "Tarvelle";
        QTest::newRow("first keeps its case") << "tarvelle"
                                              << "tarvelle";
        QTest::newRow("from the first full stop on") << "/x/Tar.Velle.exe"
                                                     << "Tar";
        QTest::newRow("no directory") << "CALC.EXE"
                                      << "Calc";
        QTest::newRow("non-ASCII") << "/x/ÉTÉ"
                                   << "Été";
    }
    void titleFromExecutable() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TApplication::TitleFromExecutable(path), title);
    }

    void applicationNameIsTheTitle() {
        auto* application = qobject_cast<TApplication*>(qApp);
        QCOMPARE(application->Title(), QStringLiteral("test_application"));
        QCOMPARE(QCoreApplication::applicationName(), application->Title());
    }

    void errorBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in a letter") << "'1h30' n'est pas une heure correcte"
                                          << "'1h30' n'est pas une heure correcte.";
        QTest::newRow("ends in a full stop") << "Fin."
                                             << "Fin.";
        QTest::newRow("ends in a comma") << "Fin,"
                                         << "Fin,";
        QTest::newRow("ends in a quote") << "'x'"
                                         << "'x'";
        QTest::newRow("markup stays text") << "<b>5</b>"
                                           << "<b>5</b>.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBox() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        auto* application = qobject_cast<TApplication*>(qApp);
        const std::unique_ptr<QMessageBox> box = application->BuildErrorBox(message);
        QCOMPARE(box->windowTitle(), application->Title());
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), shown);
    }

    void guardedHandlerShowsTheErrorAndReturns() {
        QString seen;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        closer.start(1);
        bool ranOn = false;
        auto handler = Guarded([&] {
            ranOn = true;
            throw rtl::EConvertError("'a\0b' n'est pas une heure correcte"s);
        });
        handler();
        QVERIFY(ranOn);
        QCOMPARE(seen.toStdString(), "'a\0b' n'est pas une heure correcte."s);
    }

    void localeChangeRereadsTheSettings() {
        const rtl::RegionalSettings odd = rtl::testing::WithSeparators('?', ',');
        rtl::ScopedRegionalSettings scope(odd);
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(rtl::CurrentRegionalSettings(), rtl::SettingsFromLocale(QLocale::system()));
    }
};

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
