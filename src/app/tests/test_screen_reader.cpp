#include "app/application.h"
#include "app/internal/price_copy.h"
#include "app/internal/spoken_notice.h"
#include "app/tarvelle.h"
#include "modal_box_watcher.h"
#include "tariff/day.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#ifdef Q_OS_WIN
#include <condition_variable>
#include <mutex>
#include <thread>

#include <windows.h>
#endif

namespace {

using app::PriceCopy;
using app::SpokenNotice;
using tariff::Day;
using tariff::ItemOf;

#ifdef Q_OS_WIN
// The clipboard held open by another thread, as a clipboard manager holds it, for the
// object's lifetime.
class ClipboardHeldElsewhere {
public:
    ClipboardHeldElsewhere() {
        holder_ = std::thread([this] {
            const bool opened = OpenClipboard(nullptr);
            std::unique_lock lock(mutex_);
            state_ = opened ? State::Held : State::Refused;
            changed_.notify_all();
            changed_.wait(lock, [this] { return state_ == State::Released; });
            if (opened)
                CloseClipboard();
        });
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return state_ != State::Starting; });
        if (state_ != State::Held)
            qFatal("the clipboard could not be opened to hold it");
    }
    ~ClipboardHeldElsewhere() {
        {
            const std::lock_guard lock(mutex_);
            state_ = State::Released;
        }
        changed_.notify_all();
        holder_.join();
    }
    ClipboardHeldElsewhere(const ClipboardHeldElsewhere&) = delete;
    ClipboardHeldElsewhere& operator=(const ClipboardHeldElsewhere&) = delete;

private:
    enum class State { Starting, Held, Refused, Released };
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Starting;
    std::thread holder_;
};
#endif

} // namespace

class TestScreenReader : public QObject, private WindowFixture {
    Q_OBJECT

private:
    QStringList spoken_;

    static void Retype(QLineEdit* edit, const QString& text) {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }

    void PressWithSpace() {
        Controls().bnCalcul->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Controls().bnCalcul, Qt::Key_Space);
    }

    // Right-clicks the price field as a mouse user does, through the window, and returns the
    // captions of the context menu's entries after triggering the one named `choice`.
    void ContextMenuOfPrice(const QString& choice, QStringList& captions) {
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll.stop();
            for (QAction* action : menu->actions())
                captions << action->text();
            for (QAction* action : menu->actions()) {
                if (action->text() == choice && action->isEnabled())
                    action->trigger();
            }
            menu->close();
        });
        poll.start(1);
        QWidget* field = Controls().nlCout;
        const QPoint inWindow = field->mapTo(&Window(), field->rect().center());
        QTest::mouseClick(Window().windowHandle(), Qt::RightButton, {}, inWindow);
        QTRY_VERIFY(!poll.isActive());
    }

protected:
    // What a screen reader hears of the window's notice: its name each time it is shown, which
    // Qt's accessibility bridge sends as the notification becoming showing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* notice = qobject_cast<SpokenNotice*>(watched);
        if (notice == nullptr || event->type() != QEvent::Show)
            return false;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notice);
        if (accessible->role() != QAccessible::Notification || accessible->state().invisible)
            spoken_ << QStringLiteral("(not a showing notification)");
        else
            spoken_ << accessible->text(QAccessible::Name);
        return false;
    }

private slots:
    void init() {
        OpenWindow();
        spoken_.clear();
        Window().findChild<SpokenNotice*>()->installEventFilter(this);
    }
    void cleanup() { CloseWindow(); }

    // Every successful press is spoken, a price that the field already held included: the
    // user hears that the press was taken.
    void everyPressSpeaksThePrice() {
        PressWithSpace();
        QCOMPARE(Controls().nlCout->text(), QStringLiteral("0,00"));
        Retype(Controls().edDuree, QStringLiteral("01:30"));
        PressWithSpace();
        PressWithSpace();
        QCOMPARE(spoken_, (QStringList{"Coût de l'appel 0,00", "Coût de l'appel 4,68",
                                       "Coût de l'appel 4,68"}));
        QVERIFY(!Window().findChild<SpokenNotice*>()->isHidden());
    }

    // A refused press speaks no price: the error box is what the screen reader reads.
    void refusedPressSpeaksNoPrice() {
        Retype(Controls().edDuree, QStringLiteral("1h30"));
        {
            ModalBoxWatcher boxes;
            PressWithSpace();
            QCOMPARE(boxes.ShownBoxes().size(), 1);
        }
        QCOMPARE(spoken_, QStringList());
    }

    void indicatorChangeSpokenOncePerChange_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QStringList>("heard");
        const QString set = QStringLiteral("Heures creuses sélectionné");
        const QString clear = QStringLiteral("Heures creuses non sélectionné");
        // Monday 00:00 is off-peak, so the indicator starts set.
        QTest::newRow("noon clears it once")
            << ItemOf(Day::Monday) << "12:00" << QStringList{clear};
        QTest::newRow("early stays set") << ItemOf(Day::Monday) << "07:59" << QStringList();
        // "2" is two at night; from "21" on the call is a peak one, and at "21:30" off-peak.
        QTest::newRow("cleared then set")
            << ItemOf(Day::Monday) << "21:30" << QStringList{clear, set};
        QTest::newRow("Sunday never changes") << ItemOf(Day::Sunday) << "12:00" << QStringList();
    }
    void indicatorChangeSpokenOncePerChange() {
        QFETCH(int, day);
        QFETCH(QString, startTime);
        QFETCH(QStringList, heard);
        QTest::mouseClick(Controls().rgJour->Item(day), Qt::LeftButton);
        QVERIFY(Controls().rbCreuses->Checked());
        spoken_.clear();
        Retype(Controls().edHeure, startTime);
        QCOMPARE(spoken_, heard);
    }

    // A change of day that flips the indicator is not spoken: it would cut off the reading of
    // the day reached.
    void dayChangeSpeaksNothing() {
        Retype(Controls().edHeure, QStringLiteral("12:00"));
        spoken_.clear();
        QTest::mouseClick(Controls().rgJour->Item(ItemOf(Day::Sunday)), Qt::LeftButton);
        QVERIFY(Controls().rbCreuses->Checked());
        QCOMPARE(spoken_, QStringList());
    }

    // Each day tells its place in the group, which Orca speaks with it.
    void daysSayTheirPlaceInTheGroup() {
        QStringList places;
        for (int day = 0; day < 7; ++day)
            places << QAccessible::queryAccessibleInterface(Controls().rgJour->Item(day))
                          ->text(QAccessible::Description);
        QCOMPARE(places, (QStringList{"1 sur 7", "2 sur 7", "3 sur 7", "4 sur 7", "5 sur 7",
                                      "6 sur 7", "7 sur 7"}));
    }

    void windowIsAFrameNamedByItsCaption() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&Window());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name),
                 QStringLiteral("France Télécom vers SFR et Orange"));
    }

    // The field is read-only, never focusable, but not unavailable ("greyed"); behind the
    // error box, where the whole window is disabled, it is as unavailable as the rest.
    void priceFieldReadOnlyButNotGreyed() {
        QAccessibleInterface* price = QAccessible::queryAccessibleInterface(Controls().nlCout);
        QVERIFY(!Controls().nlCout->isEnabled());
        QVERIFY(price->state().readOnly);
        QVERIFY(!price->state().disabled);
        QVERIFY(!price->state().focusable);
        QVERIFY(!price->state().editable);
        Window().setEnabled(false);
        QVERIFY(price->state().disabled);
    }

    // Right-clicking the disabled field opens a French menu whose one entry copies exactly the
    // shown text; the field still never takes the focus.
    void contextMenuCopiesTheShownPrice() {
        Retype(Controls().edDuree, QStringLiteral("01:30"));
        PressWithSpace();
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        QStringList captions;
        ContextMenuOfPrice(QStringLiteral("Copier"), captions);
        QCOMPARE(captions, QStringList{"Copier"});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4,68"));
        QCOMPARE(spoken_.last(), QStringLiteral("4,68 copié"));
        QVERIFY(!Controls().nlCout->hasFocus());
        QVERIFY(!Controls().nlCout->isEnabled());
    }

    void shortcutCopiesThePriceWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("focus");
        for (const char* name : {"day", "edHeure", "rbCreuses", "edDuree", "bnCalcul"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void shortcutCopiesThePriceWhereverTheFocusIs() {
        QFETCH(QString, focus);
        Retype(Controls().edDuree, QStringLiteral("01:30"));
        PressWithSpace();
        QWidget* stop = focus == QLatin1String("day")
                            ? static_cast<QWidget*>(Controls().rgJour->Item(0))
                            : Window().findChild<QWidget*>(focus);
        stop->setFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        QTest::keySequence(&Window(), PriceCopy::Shortcut());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4,68"));
        QCOMPARE(QApplication::focusWidget(), stop);
        QCOMPARE(Controls().edDuree->text(), QStringLiteral("01:30"));
    }

#ifdef Q_OS_WIN
    // While another program holds the clipboard open the copy cannot be made: the window says
    // so, not "copié"; once the clipboard is free again the same shortcut copies.
    void copyIntoAHeldClipboardSaysItFailed() {
        Retype(Controls().edDuree, QStringLiteral("01:30"));
        PressWithSpace();
        QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
        spoken_.clear();
        {
            const ClipboardHeldElsewhere held;
            QTest::keySequence(&Window(), PriceCopy::Shortcut());
            QCOMPARE(spoken_, QStringList{"Le prix n'a pas pu être copié"});
        }
        QTest::keySequence(&Window(), PriceCopy::Shortcut());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4,68"));
        QCOMPARE(spoken_.last(), QStringLiteral("4,68 copié"));
    }
#endif

    // In an edit, Ctrl+C still copies the edit's own selection.
    void ctrlCInAnEditCopiesItsSelection() {
        Retype(Controls().edDuree, QStringLiteral("01:30"));
        PressWithSpace();
        Controls().edDuree->setFocus(Qt::TabFocusReason);
        Controls().edDuree->selectAll();
        QTest::keyClick(Controls().edDuree, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("01:30"));
    }
};

int main(int argc, char* argv[]) {
    app::TApplication application(argc, argv);
    TestScreenReader test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_reader.moc"
