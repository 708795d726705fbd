#include "numtools/custom_edit.h"
#include "numtools/custom_str_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>

using numtools::TCustomEdit;

Q_DECLARE_METATYPE(numtools::TCustomStrEdit::TAlignment)

namespace {

constexpr qsizetype kLong = TCustomEdit::kLongText + 900;

QFont TextFont() {
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    return font;
}

QString Repeated(const QString& unit, qsizetype units) {
    QString text;
    while (text.size() < units)
        text += unit;
    return text;
}

// A window with the edit under test beside a plain QLineEdit, which takes the focus from it or
// serves as the reference.
class Window {
public:
    Window() {
        auto* layout = new QHBoxLayout(&window_);
        edit_ = new TCustomEdit;
        plain_ = new QLineEdit;
        for (QLineEdit* edit : {static_cast<QLineEdit*>(edit_), plain_}) {
            // No length limit, as in the window's edits.
            edit->setMaxLength(std::numeric_limits<int>::max());
            edit->setFont(TextFont());
            edit->setFixedSize(120, 24);
            layout->addWidget(edit);
        }
        window_.show();
        window_.activateWindow();
    }

    bool Ready() { return QTest::qWaitForWindowActive(&window_); }
    TCustomEdit& Edit() { return *edit_; }
    QLineEdit& Plain() { return *plain_; }

    // What a focused edit shows, its caret just made visible.
    static QImage Focused(QLineEdit& edit) {
        edit.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&edit, Qt::Key_Shift); // a key brings the caret back
        return edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    QWidget window_;
    TCustomEdit* edit_;
    QLineEdit* plain_;
};

using Edit = std::function<void(QLineEdit&)>;
using Expect = std::function<QString(const QString&)>;

void Keys(QLineEdit& edit, std::initializer_list<QKeySequence> keys) {
    for (const QKeySequence& key : keys)
        QTest::keySequence(&edit, key);
}

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Expect)

class TestCustomEdit : public QObject {
    Q_OBJECT

private slots:
    // Editing a long text changes it exactly as QLineEdit changes a short one: every character
    // stays, a key acts on whole characters, surrogate pairs included.
    void editsTheWholeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Expect>("expected");
        const struct {
            const char* name;
            QString unit;
        } kinds[] = {{"digits", QStringLiteral("0123456789")},
                     {"emoji", QStringLiteral("\U0001F600")},
                     {"NUL", QString(1, QChar(0))},
                     {"CJK", QStringLiteral("\u4E00\u4E8C")}};
        for (const auto& kind : kinds) {
            const QString text = Repeated(kind.unit, kLong);
            const auto row = [&](const char* what) {
                return &(QTest::addRow("%s: %s", kind.name, what) << text);
            };
            const qsizetype last = kind.unit.size() == 2 && kind.unit[0].isHighSurrogate() ? 2 : 1;
            *row("typed at the end") << Edit([](QLineEdit& e) {
                Keys(e, {QKeySequence::MoveToEndOfLine});
                QTest::keyClicks(&e, "5");
            }) << Expect([](const QString& t) { return t + u'5'; });
            *row("backspace at the end") << Edit([](QLineEdit& e) {
                Keys(e, {QKeySequence::MoveToEndOfLine});
                QTest::keyClick(&e, Qt::Key_Backspace);
            }) << Expect([last](const QString& t) { return t.first(t.size() - last); });
            *row("delete at the start") << Edit([](QLineEdit& e) {
                Keys(e, {QKeySequence::MoveToStartOfLine, QKeySequence::Delete});
            }) << Expect([last](const QString& t) { return t.sliced(last); });
            *row("typed after two characters") << Edit([](QLineEdit& e) {
                Keys(e, {QKeySequence::MoveToStartOfLine, QKeySequence::MoveToNextChar,
                         QKeySequence::MoveToNextChar});
                QTest::keyClicks(&e, "x");
            }) << Expect([last](const QString& t) {
                return t.first(2 * last) + u'x' + t.sliced(2 * last);
            });
            *row("two characters cut from the end") << Edit([](QLineEdit& e) {
                Keys(e, {QKeySequence::MoveToEndOfLine, QKeySequence::SelectPreviousChar,
                         QKeySequence::SelectPreviousChar, QKeySequence::Cut,
                         QKeySequence::MoveToStartOfLine, QKeySequence::Paste});
            }) << Expect([last](const QString& t) {
                return t.last(2 * last) + t.first(t.size() - 2 * last);
            });
            *row("all selected and deleted") << Edit([](QLineEdit& e) {
                Keys(e, {QKeySequence::SelectAll, QKeySequence::Delete});
            }) << Expect([](const QString&) { return QString(); });
        }
    }

    void editsTheWholeText() {
        QFETCH(QString, text);
        QFETCH(Edit, edit);
        QFETCH(Expect, expected);
        Window window;
        QVERIFY(window.Ready());
        window.Edit().setText(text);
        window.Edit().setFocus(Qt::OtherFocusReason);
        QVERIFY(window.Edit().ShowsLongText());
        edit(window.Edit());
        QCOMPARE(window.Edit().text(), expected(text));
        QCOMPARE(window.Edit().ShowsLongText(), expected(text).size() > TCustomEdit::kLongText);
    }

    // Copying a long selection puts all of it on the clipboard.
    void copiesTheSelection() {
        Window window;
        QVERIFY(window.Ready());
        const QString text = Repeated(QStringLiteral("ab\U0001F600"), 2 * kLong);
        window.Edit().setText(text);
        window.Edit().setFocus(Qt::OtherFocusReason);
        Keys(window.Edit(), {QKeySequence::SelectAll, QKeySequence::Copy});
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // A paste that makes the text long is one step to undo, and so is what is typed after it,
    // as in QLineEdit.
    void longPasteUndoneInOneStep() {
        Window window;
        QVERIFY(window.Ready());
        TCustomEdit& edit = window.Edit();
        edit.setText(QStringLiteral("00:00:00"));
        edit.setFocus(Qt::OtherFocusReason);
        const QString pasted(1 << 20, u'7');
        QGuiApplication::clipboard()->setText(pasted);
        Keys(edit, {QKeySequence::SelectAll, QKeySequence::Paste});
        QCOMPARE(edit.text(), pasted);
        QCOMPARE(edit.cursorPosition(), pasted.size());
        Keys(edit, {QKeySequence::Undo});
        QCOMPARE(edit.text(), QStringLiteral("00:00:00"));

        Keys(edit, {QKeySequence::MoveToStartOfLine, QKeySequence::Paste});
        QCOMPARE(edit.text(), pasted + QStringLiteral("00:00:00"));
        QCOMPARE(edit.cursorPosition(), pasted.size());
        QTest::keyClicks(&edit, "5");
        Keys(edit, {QKeySequence::Undo});
        QCOMPARE(edit.text(), pasted + QStringLiteral("00:00:00"));
    }

    // The context menu of a long text copies the selection and undoes the last step, as
    // QLineEdit's own menu does in a short one.
    void contextMenuActsOnTheWholeText() {
        Window window;
        QVERIFY(window.Ready());
        TCustomEdit& edit = window.Edit();
        const QString text = Repeated(QStringLiteral("ab"), kLong);
        edit.setText(text);
        edit.setFocus(Qt::OtherFocusReason);
        // QLineEdit's menu names each action's shortcut behind a tab; it pops up and returns.
        const auto choose = [&edit](QKeySequence::StandardKey key) {
            const QPoint at(5, edit.height() / 2);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
            QApplication::sendEvent(&edit, &event);
            QMenu* menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
            const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
            for (QAction* action : menu->actions())
                if (action->text().endsWith(u'\t' + shortcut))
                    action->trigger();
            menu->close();
        };
        Keys(edit, {QKeySequence::SelectAll});
        choose(QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        Keys(edit, {QKeySequence::MoveToEndOfLine});
        QTest::keyClicks(&edit, "5");
        choose(QKeySequence::Undo);
        QCOMPARE(edit.text(), text);
    }

    // A user's validator and the long-text mode live together, whether the validator is given
    // to the edit or to it as a QLineEdit: the validator still refuses, the text still turns
    // long, and the edit still answers what the validator allows.
    void userValidatorAndLongTexts_data() {
        QTest::addColumn<bool>("asQLineEdit");
        QTest::addRow("set on the edit") << false;
        QTest::addRow("set on it as a QLineEdit") << true;
    }

    void userValidatorAndLongTexts() {
        QFETCH(bool, asQLineEdit);
        Window window;
        QVERIFY(window.Ready());
        TCustomEdit& edit = window.Edit();
        const QRegularExpressionValidator digits(QRegularExpression(QStringLiteral("[0-9]*")));
        if (asQLineEdit)
            static_cast<QLineEdit&>(edit).setValidator(&digits);
        else
            edit.setValidator(&digits);
        window.Plain().setValidator(&digits);
        const QString text(kLong, u'7');
        for (QLineEdit* line : {static_cast<QLineEdit*>(&edit), &window.Plain()}) {
            line->setText(text);
            line->setFocus(Qt::OtherFocusReason);
            Keys(*line, {QKeySequence::MoveToEndOfLine});
            QTest::keyClicks(line, "1a2");
        }
        QCOMPARE(edit.text(), window.Plain().text());
        QCOMPARE(edit.text(), text + QStringLiteral("12"));
        QVERIFY(edit.ShowsLongText());
        QCOMPARE(edit.validator(), &digits);
        QCOMPARE(edit.hasAcceptableInput(), window.Plain().hasAcceptableInput());
    }

    // A megabyte, too slow for a plain edit to compare with, keeps every character through
    // edits, cuts, pastes back, undo and redo: the text is the one that the steps imply.
    void megabyteKeepsEveryCharacter() {
        Window window;
        QVERIFY(window.Ready());
        TCustomEdit& edit = window.Edit();
        QString text(1 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(char16_t(u'0' + i % 10));
        edit.setText(text);
        edit.setFocus(Qt::OtherFocusReason);
        edit.setCursorPosition(500000);
        Keys(edit, {QKeySequence::SelectEndOfLine, QKeySequence::Cut});
        QCOMPARE(edit.text(), text.first(500000));
        QCOMPARE(QGuiApplication::clipboard()->text(), text.sliced(500000));
        Keys(edit, {QKeySequence::MoveToStartOfLine, QKeySequence::Paste});
        QCOMPARE(edit.text(), text.sliced(500000) + text.first(500000));
        QTest::keyClicks(&edit, "ab");
        Keys(edit, {QKeySequence::Undo});
        QCOMPARE(edit.text(), text.sliced(500000) + text.first(500000));
        Keys(edit, {QKeySequence::Undo, QKeySequence::Undo});
        QCOMPARE(edit.text(), text);
        Keys(edit, {QKeySequence::Redo});
        QCOMPARE(edit.text(), text.first(500000));
        QVERIFY(edit.ShowsLongText());
    }

    // The slice in view follows the cursor: at the end of 'x's followed by 'W's the edit shows
    // what it shows at the end of 'W's alone, and at the start what it shows of 'x's alone.
    void showsTheSliceAroundTheCursor() {
        Window window;
        QVERIFY(window.Ready());
        TCustomEdit& edit = window.Edit();
        const QString x(kLong, u'x');
        const QString w(kLong, u'W');
        const auto shown = [&](const QString& text, QKeySequence::StandardKey key) {
            edit.setText(text);
            edit.setFocus(Qt::OtherFocusReason);
            Keys(edit, {key});
            return Window::Focused(edit);
        };
        const QImage end = shown(x + w, QKeySequence::MoveToEndOfLine);
        QCOMPARE(end, shown(w + w, QKeySequence::MoveToEndOfLine));
        const QImage start = shown(x + w, QKeySequence::MoveToStartOfLine);
        QCOMPARE(start, shown(x + x, QKeySequence::MoveToStartOfLine));
        QVERIFY(start != end);
    }

    // A long text cut short behind the slice in view scrolls as a plain QLineEdit does after the
    // same cut, its caret where the plain edit's is, and draws the new end: nothing of the slice
    // placed for the longer text is kept.
    void textCutShortDrawsAsAFreshOne() {
        Window window;
        QVERIFY(window.Ready());
        const QString text = Repeated(QStringLiteral("alpha beta "), 3 * kLong);
        const auto cut = [&](QLineEdit& edit, qsizetype characters) {
            edit.setText(text);
            Keys(edit, {QKeySequence::MoveToEndOfLine});
            (void)Window::Focused(edit);
            for (qsizetype i = 0; i < characters; ++i)
                Keys(edit, {QKeySequence::SelectPreviousChar});
            Keys(edit, {QKeySequence::Delete});
            return Window::Focused(edit);
        };
        // 600 and 605 characters cut leave ends that differ: "... alpha" and "... beta".
        const QImage ours = cut(window.Edit(), 600);
        (void)cut(window.Plain(), 600);
        QCOMPARE(window.Edit().inputMethodQuery(Qt::ImCursorRectangle),
                 window.Plain().inputMethodQuery(Qt::ImCursorRectangle));
        QVERIFY(window.Edit().text().endsWith(QStringLiteral("alpha")));
        QVERIFY(ours != cut(window.Edit(), 605));
    }

    // Back to a short text, the edit is QLineEdit again, pixel for pixel.
    void shortTextAgainPaintsAsQLineEdit() {
        Window window;
        QVERIFY(window.Ready());
        window.Edit().setText(QString(kLong, u'7'));
        window.Edit().setFocus(Qt::OtherFocusReason);
        Keys(window.Edit(), {QKeySequence::SelectAll});
        QTest::keyClicks(&window.Edit(), "01:30");
        QVERIFY(!window.Edit().ShowsLongText());
        window.Plain().setText(QStringLiteral("01:30"));
        QCOMPARE(Window::Focused(window.Edit()), Window::Focused(window.Plain()));
        // Each without the focus, the other one holding it: Focused() left it on the plain edit,
        // so it goes back to the edit first, and each image waits until the focus has left
        // (on a slow machine, an emulated one, the plain edit would still show it).
        window.Edit().setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!window.Plain().hasFocus() && window.Edit().hasFocus());
        const QImage plainUnfocused = window.Plain().grab().toImage();
        window.Plain().setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!window.Edit().hasFocus() && window.Plain().hasFocus());
        QCOMPARE(window.Edit().grab().toImage(), plainUnfocused);
    }

    // A selection in a long text is painted where a plain QLineEdit paints it, inside the stretch
    // of the text in view: the same highlighted columns, to a pixel.
    void selectionPaintedWhereQLineEditPaintsIt() {
        Window window;
        QVERIFY(window.Ready());
        const QString text = Repeated(QStringLiteral("alpha beta "), kLong);
        const auto highlighted = [](QLineEdit& edit) {
            const QImage image = Window::Focused(edit);
            const QRgb highlight = edit.palette().color(QPalette::Highlight).rgb();
            QList<int> columns;
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, image.height() / 2) == highlight)
                    columns << x;
            return columns;
        };
        // Each selected and drawn before the other takes the focus, which deselects.
        const auto select = [&](QLineEdit& edit) {
            edit.setText(text);
            edit.setFocus(Qt::OtherFocusReason);
            Keys(edit, {QKeySequence::MoveToEndOfLine});
            (void)Window::Focused(edit);
            for (int i = 0; i < 8; ++i)
                Keys(edit, {QKeySequence::SelectPreviousChar});
            return highlighted(edit);
        };
        const QList<int> ours = select(window.Edit());
        const QList<int> plain = select(window.Plain());
        QVERIFY(!plain.isEmpty());
        QVERIFY(!ours.isEmpty());
        QVERIFY2(qAbs(ours.front() - plain.front()) <= 1 && qAbs(ours.back() - plain.back()) <= 1,
                 qPrintable(QStringLiteral("ours %1-%2, plain %3-%4")
                                .arg(ours.front())
                                .arg(ours.back())
                                .arg(plain.front())
                                .arg(plain.back())));
    }

    // A program's echo mode holds at every length: what is drawn of a password, focused or not,
    // right-aligned or not, does not depend on its characters, and none reaches the
    // accessibility bus.
    void passwordNeverShownInClear_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("rightAligned");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<qsizetype>("length");
        for (const auto mode :
             {QLineEdit::Password, QLineEdit::NoEcho, QLineEdit::PasswordEchoOnEdit})
            for (const bool rightAligned : {false, true})
                for (const bool focused : {false, true})
                    for (const qsizetype length : {qsizetype{60}, kLong})
                        QTest::addRow("echo %d%s%s, %lld units", int(mode),
                                      rightAligned ? ", right-aligned" : "",
                                      focused ? ", focused" : "", static_cast<long long>(length))
                            << int(mode) << rightAligned << focused << length;
    }

    void passwordNeverShownInClear() {
        QFETCH(int, mode);
        QFETCH(bool, rightAligned);
        QFETCH(bool, focused);
        QFETCH(qsizetype, length);
        Window window;
        QVERIFY(window.Ready());
        std::unique_ptr<TCustomEdit> edit;
        if (rightAligned)
            edit = std::make_unique<numtools::TCustomStrEdit>();
        else
            edit = std::make_unique<TCustomEdit>();
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setFont(TextFont());
        edit->setFixedSize(120, 24);
        edit->setEchoMode(static_cast<QLineEdit::EchoMode>(mode));
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
        const auto drawn = [&](const QString& text) {
            edit->clearFocus(); // each focus arrives afresh, selecting the whole text
            edit->setText(text);
            if (focused) {
                edit->activateWindow();
                (void)QTest::qWaitForWindowActive(edit.get());
                return Window::Focused(*edit);
            }
            return edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QString secret = Repeated(QStringLiteral("s3cr3t "), length).first(length);
        QCOMPARE(drawn(secret), drawn(QString(length, u'W')));
        edit->setText(secret);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit.get());
        QVERIFY(accessible != nullptr);
        QVERIFY(!accessible->text(QAccessible::Value).contains(u's'));
        QVERIFY(accessible->textInterface()->text(0, static_cast<int>(length)).isEmpty());
        QCOMPARE(edit->echoMode(), static_cast<QLineEdit::EchoMode>(mode));
    }

    // A text of exactly kLongText units stays QLineEdit's own when the program's validator is
    // asked again without a change of the text (Return, the focus leaving): drawn as a plain
    // QLineEdit draws it.
    void textOnTheEdgeStaysShort_data() {
        QTest::addColumn<bool>("byReturn");
        QTest::addRow("Return") << true;
        QTest::addRow("focus leaving") << false;
    }

    void textOnTheEdgeStaysShort() {
        QFETCH(bool, byReturn);
        Window window;
        QVERIFY(window.Ready());
        const QRegularExpressionValidator any(QRegularExpression(QStringLiteral(".*")));
        const QString text = Repeated(QStringLiteral("0123456789"), TCustomEdit::kLongText)
                                 .first(TCustomEdit::kLongText);
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&window.Edit()), &window.Plain()}) {
            edit->setValidator(&any);
            edit->setText(text);
            edit->setFocus(Qt::OtherFocusReason);
            Keys(*edit, {QKeySequence::MoveToStartOfLine});
            if (byReturn)
                QTest::keyClick(edit, Qt::Key_Return);
        }
        if (!byReturn)
            window.Plain().setFocus(Qt::OtherFocusReason);
        QVERIFY(!window.Edit().ShowsLongText());
        if (!byReturn) {
            window.Edit().setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(window.Edit().hasFocus());
        }
        QVERIFY(!window.Edit().ShowsLongText());
        QCOMPARE(Window::Focused(window.Edit()), Window::Focused(window.Plain()));
    }

    // In a long text an assistive technology's offset at a point is where a click there puts
    // the cursor, and the input method's cursor rectangle lies within the edit, where a plain
    // QLineEdit's lies.
    void positionsInALongText_data() {
        QTest::addColumn<bool>("fromEnd");
        QTest::addColumn<int>("x");
        for (const bool fromEnd : {false, true})
            for (const int x : {4, 33, 70, 110})
                QTest::addRow("%s, x %d", fromEnd ? "from the end" : "from the start", x)
                    << fromEnd << x;
    }

    void positionsInALongText() {
        QFETCH(bool, fromEnd);
        QFETCH(int, x);
        Window window;
        QVERIFY(window.Ready());
        const QString text = Repeated(QStringLiteral("alpha beta "), kLong);
        const QPoint at(x, window.Edit().height() / 2);
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&window.Edit()), &window.Plain()}) {
            edit->setText(text);
            edit->setFocus(Qt::OtherFocusReason);
            Keys(*edit,
                 {fromEnd ? QKeySequence::MoveToEndOfLine : QKeySequence::MoveToStartOfLine});
            (void)Window::Focused(*edit);
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window.Edit());
        const int offset =
            accessible->textInterface()->offsetAtPoint(window.Edit().mapToGlobal(at));
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&window.Edit()), &window.Plain()}) {
            QTest::mouseClick(edit, Qt::LeftButton, {}, at);
            (void)Window::Focused(*edit);
        }
        QCOMPARE(offset, window.Edit().cursorPosition());
        QCOMPARE(window.Edit().cursorPosition(), window.Plain().cursorPosition());
        const QRect ours = window.Edit().inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QRect plain = window.Plain().inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY2(window.Edit().rect().contains(ours.center()),
                 qPrintable(QString::number(ours.x())));
        QVERIFY2(qAbs(ours.x() - plain.x()) <= 1 && ours.y() == plain.y(),
                 qPrintable(QStringLiteral("ours %1,%2 plain %3,%4")
                                .arg(ours.x())
                                .arg(ours.y())
                                .arg(plain.x())
                                .arg(plain.y())));
    }

    // A click puts the cursor where QLineEdit puts it in a short text of the same characters,
    // and a double click selects the word there.
    void mousePlacesTheCursor_data() {
        QTest::addColumn<int>("x");
        for (const int x : {4, 17, 40, 90})
            QTest::addRow("x %d", x) << x;
    }

    void mousePlacesTheCursor() {
        QFETCH(int, x);
        Window window;
        QVERIFY(window.Ready());
        const QString word = QStringLiteral("alpha beta ");
        window.Edit().setText(Repeated(word, kLong));
        window.Plain().setText(Repeated(word, 60));
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&window.Edit()), &window.Plain()}) {
            edit->setFocus(Qt::OtherFocusReason);
            Keys(*edit, {QKeySequence::MoveToStartOfLine});
        }
        const QPoint at(x, window.Edit().height() / 2);
        QTest::mouseClick(&window.Plain(), Qt::LeftButton, {}, at);
        QTest::mouseClick(&window.Edit(), Qt::LeftButton, {}, at);
        QCOMPARE(window.Edit().cursorPosition(), window.Plain().cursorPosition());
        const qsizetype clicked = window.Edit().cursorPosition();
        QTest::mouseDClick(&window.Edit(), Qt::LeftButton, {}, at);
        QVERIFY2(window.Edit().selectedText() == QStringLiteral("alpha") ||
                     window.Edit().selectedText() == QStringLiteral("beta"),
                 qPrintable(window.Edit().selectedText()));
        QVERIFY(window.Edit().selectionStart() <= clicked);
        QVERIFY(clicked <= window.Edit().selectionEnd());
    }

    // Without the focus the right-aligned edit draws the end of a long text and the centred one
    // its middle: texts that differ only there look different, and a text is drawn at all.
    void alignedPainterShowsThePartInView_data() {
        QTest::addColumn<numtools::TCustomStrEdit::TAlignment>("alignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("other");
        const QString x(kLong, u'x');
        QTest::addRow("right-aligned") << numtools::TCustomStrEdit::taRightJustify
                                       << x + QStringLiteral("123") << x + QStringLiteral("456");
        QTest::addRow("centred") << numtools::TCustomStrEdit::taCenter
                                 << x + QStringLiteral("MID") + x << x + QStringLiteral("WOW") + x;
    }

    void alignedPainterShowsThePartInView() {
        QFETCH(numtools::TCustomStrEdit::TAlignment, alignment);
        QFETCH(QString, text);
        QFETCH(QString, other);
        const auto painted = [&](const QString& shown) {
            numtools::TCustomStrEdit edit;
            edit.setFont(TextFont());
            edit.resize(69, 17);
            edit.SetAlignment(alignment);
            edit.setText(shown);
            return edit.grab().toImage();
        };
        const QImage image = painted(text);
        QVERIFY(image != painted(other));
        QVERIFY(image != painted(QString(text.size(), u' ')));
    }
};

QTEST_MAIN(TestCustomEdit)
#include "test_custom_edit.moc"
