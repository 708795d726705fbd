#include "app/application.h"
#include "app/tarvelle.h"
#include "test_settings.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// What a menu shows, without mnemonics and shortcuts.
QStringList Captions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* action : menu.actions()) {
        // Qt puts the shortcut after a tab and marks the mnemonic with an ampersand, so
        // "&Copier\tCtrl+C" becomes "Copier".
        if (!action->isSeparator())
            captions << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    return captions;
}

// Whether the text is Qt's French caption of a button that opens more: the words, then an
// ellipsis, which Qt 6.4's translations write as three full stops and Qt 6.8's as U+2026.
bool IsFrenchWithEllipsis(const QString& text, const QString& words) {
    return text == words + QStringLiteral("...") || text == words + QChar(0x2026);
}

} // namespace

// Runs under locales whose language is not French (ctest starts it under LANG=C and under
// LANG=de_DE.UTF-8): Qt's own texts are French all the same, as the window's are.
class TestQtTextsInFrench : public QObject {
    Q_OBJECT

private:
    numtools::rtl::ScopedRegionalSettings settings_{TestSettings()};

private slots:
    void initTestCase() { QVERIFY(QLocale::system().language() != QLocale::French); }

    void editContextMenu_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("start time") << "edHeure";
        QTest::newRow("duration") << "edDuree";
    }
    void editContextMenu() {
        QFETCH(QString, edit);
        app::TTarvelle window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* field = window.findChild<QLineEdit*>(edit);
        field->setFocus(Qt::TabFocusReason);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, field->rect().center(),
                                  field->mapToGlobal(field->rect().center()));
        QCoreApplication::sendEvent(field, &request);
        QMenu* menu = nullptr;
        // The assignment is repeated on each try, so `menu` holds the popup as soon as the wait
        // succeeds.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(Captions(*menu), (QStringList{"Annuler", "Rétablir", "Couper", "Copier", "Coller",
                                               "Supprimer", "Tout sélectionner"}));
        menu->close();
    }

    void errorBoxDetails() {
        auto* application = qobject_cast<app::TApplication*>(qApp);
        const std::unique_ptr<QMessageBox> box =
            application->BuildErrorBox(QString(300, QLatin1Char('9')));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QAbstractButton* details = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                details = button;
        }
        QVERIFY(details != nullptr);
        QVERIFY2(IsFrenchWithEllipsis(details->text(), QStringLiteral("Montrer les détails")),
                 qPrintable(details->text()));
        QTest::mouseClick(details, Qt::LeftButton);
        QVERIFY2(IsFrenchWithEllipsis(details->text(), QStringLiteral("Masquer les détails")),
                 qPrintable(details->text()));
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    }
};

int main(int argc, char* argv[]) {
    app::TApplication application(argc, argv);
    TestQtTextsInFrench test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_qt_texts_in_french.moc"
