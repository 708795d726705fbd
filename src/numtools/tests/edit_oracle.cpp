/*
 * Replays one list of steps on a plain QLineEdit and then on the edit under test, each in a window
 * of its own, and reports the first step after which the two differ. A step pairs a name with a
 * function that sends events or calls to a Host; Run sends each step, repaints the edit and
 * records a State through Host::Now, and Compare walks the two lists of states by index. The runs
 * go one after the other and share the application's clipboard, so Run fills it before it starts.
 * Accessibility, input method and program readings are flattened into strings, long texts as
 * hashes or sizes, so that states compare member by member and a difference still prints in short.
 */
#include "edit_oracle.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <limits>

namespace oracle {
namespace {

// Fixed, so that an x in a step means the same place in both edits. The points that RandomWalk
// draws, 3 to 110, have to stay inside this width.
constexpr int kWidth = 120;
constexpr int kHeight = 24;

QPoint At(int x) {
    return {x, kHeight / 2};
}

// A user sees the edit before pointing into it: QLineEdit places its text while it paints.
QLineEdit& Shown(Host& host) {
    // repaint() paints before it returns, where update() would only queue the paint behind the
    // event that the caller is about to send.
    host.Edit().repaint();
    return host.Edit();
}

// Up to 40 units are quoted whole; a text of 41 units gives its size and its first 20. The cut
// keeps messages readable for the long texts that these edits hold.
QString Short(const QString& text) {
    return text.size() <= 40
               ? u'"' + text + u'"'
               : QStringLiteral("%1 units, \"%2...\"").arg(text.size()).arg(text.first(20));
}

// Everything goes into one string, so that State needs no accessibility types. Texts go in as
// hashes: equal texts give equal hashes within one process, and a long text does not flood the
// message.
QString Accessible(QLineEdit& edit) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
    // An edit without an interface is recorded as such, so it differs from one that has an
    // interface.
    if (accessible == nullptr)
        return QStringLiteral("none");
    const QAccessible::State state = accessible->state();
    QString seen = QStringLiteral("role %1 editable %2 readOnly %3 password %4 focused %5 value %6")
                       .arg(accessible->role())
                       .arg(state.editable)
                       .arg(state.readOnly)
                       .arg(state.passwordEdit)
                       .arg(state.focused)
                       .arg(qHash(accessible->text(QAccessible::Value)));
    if (QAccessibleTextInterface* text = accessible->textInterface()) {
        // Set to zero first, so that the numbers are defined even if selection() leaves them as
        // they are.
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        seen += QStringLiteral(" count %1 cursor %2 selection %3-%4 text %5")
                    .arg(text->characterCount())
                    .arg(text->cursorPosition())
                    .arg(start)
                    .arg(end)
                    .arg(qHash(text->text(0, text->characterCount())));
    }
    return seen;
}

// The selection goes in as a hash and the surrounding text by its size alone, which keeps the line
// short at every text length.
QString InputMethod(QLineEdit& edit) {
    return QStringLiteral("hints %1 cursor %2 anchor %3 selection %4 surrounding %5")
        .arg(int(edit.inputMethodQuery(Qt::ImHints).toInt()))
        .arg(edit.inputMethodQuery(Qt::ImCursorPosition).toInt())
        .arg(edit.inputMethodQuery(Qt::ImAnchorPosition).toInt())
        .arg(qHash(edit.inputMethodQuery(Qt::ImCurrentSelection).toString()))
        .arg(edit.inputMethodQuery(Qt::ImSurroundingText).toString().size());
}

// Sends the three events in the order of a real drag, straight to the edit and without the
// platform's drag machinery. Whether the edit accepted the enter or the move is not looked at: the
// drop follows in either case. The events only point to the data, which outlives them because
// sendEvent returns after the edit has handled the event.
void SendDrag(QLineEdit& edit, int x, const QString& text) {
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(At(x), actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&edit, &enter);
    QDragMoveEvent move(At(x), actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&edit, &move);
    QDropEvent drop(At(x), actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&edit, &drop);
}

} // namespace

// Collects every member that differs, this state's side first, and gives an empty string for equal
// states. A member added to State takes part in the defaulted comparison by itself but needs a
// branch here, or its difference would be reported without words.
QString State::Difference(const State& other) const {
    QStringList found;
    if (text != other.text) {
        // Counts the leading units that agree. Where one text begins the other, the count stops at
        // the shorter size: "12" against "123" gives 2.
        qsizetype at = 0;
        while (at < std::min(text.size(), other.text.size()) && text[at] == other.text[at])
            ++at;
        found << QStringLiteral("text %1 against %2, first difference at %3")
                     .arg(Short(text), Short(other.text))
                     .arg(at);
    }
    if (cursor != other.cursor)
        found << QStringLiteral("cursor %1 against %2").arg(cursor).arg(other.cursor);
    // Start and text are tested together, because the same characters can be selected at two
    // places of a text.
    if (selectionStart != other.selectionStart || selected != other.selected)
        found << QStringLiteral("selection at %1 %2 against at %3 %4")
                     .arg(selectionStart)
                     .arg(Short(selected))
                     .arg(other.selectionStart)
                     .arg(Short(other.selected));
    if (clipboard != other.clipboard)
        found << QStringLiteral("clipboard %1 against %2")
                     .arg(Short(clipboard), Short(other.clipboard));
    if (selectionClipboard != other.selectionClipboard)
        found << QStringLiteral("selection clipboard %1 against %2")
                     .arg(Short(selectionClipboard), Short(other.selectionClipboard));
    if (menu != other.menu)
        found << QStringLiteral("menu [%1] against [%2]")
                     .arg(menu.join(u", "), other.menu.join(u", "));
    if (accessible != other.accessible)
        found << QStringLiteral("accessible [%1] against [%2]").arg(accessible, other.accessible);
    if (inputMethod != other.inputMethod)
        found
            << QStringLiteral("input method [%1] against [%2]").arg(inputMethod, other.inputMethod);
    if (program != other.program)
        found << QStringLiteral("program reads [%1] against [%2]").arg(program, other.program);
    return found.join(u"; ");
}

// Takes the edit over: release() leaves a bare pointer, and adding the edit to the layout makes it
// a child of window_, which deletes it together with the button when the Host goes.
Host::Host(std::unique_ptr<QLineEdit> edit, HostKind kind) : edit_(edit.release()) {
    auto* layout = new QHBoxLayout(&window_);
    button_ = new QPushButton(QStringLiteral("OK"));
    // No length limit, as in the window's edits.
    edit_->setMaxLength(std::numeric_limits<int>::max());
    // Sized in pixels, so that the place of a character does not depend on the screen's
    // resolution.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    edit_->setFont(font);
    edit_->setFixedSize(kWidth, kHeight);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    // The host's own Edit actions: QLineEdit then leaves their shortcuts out of its menu.
    const std::pair<QKeySequence::StandardKey, std::function<void(QLineEdit&)>> actions[] = {
        {QKeySequence::Undo, [](QLineEdit& e) { e.undo(); }},
        {QKeySequence::Redo, [](QLineEdit& e) { e.redo(); }},
        {QKeySequence::Cut, [](QLineEdit& e) { e.cut(); }},
        {QKeySequence::Copy, [](QLineEdit& e) { e.copy(); }},
        {QKeySequence::Paste, [](QLineEdit& e) { e.paste(); }},
        {QKeySequence::SelectAll, [](QLineEdit& e) { e.selectAll(); }}};
    if (kind != HostKind::Bare)
        for (const auto& [key, slot] : actions) {
            auto* action = new QAction(&window_);
            action->setShortcuts(key);
            // Adding the action to the window makes its shortcut active there and lets Action()
            // find it.
            window_.addAction(action);
            // The lambda keeps its own copy of the function, since the array ends with this
            // constructor. The edit as context object ends the connection when the edit is
            // deleted.
            if (kind == HostKind::EditMenu)
                QObject::connect(action, &QAction::triggered, edit_,
                                 [this, slot] { slot(*edit_); });
        }
    window_.show();
    window_.activateWindow();
}

// setShortcuts() gave the action all of the platform's bindings for the key, the primary one
// first. shortcut() returns that first one and QKeySequence(key) is built from the same one, so
// they match. A Bare host has no actions and gives null.
QAction* Host::Action(QKeySequence::StandardKey key) const {
    for (QAction* action : window_.actions())
        if (action->shortcut() == QKeySequence(key))
            return action;
    return nullptr;
}

// activateWindow() only asks the window system, so the answer is awaited here; false means that
// the wait ran out.
bool Host::Ready() {
    return QTest::qWaitForWindowActive(&window_);
}

// Reads the edit through its public calls. The menu entries are those that the last step left in
// menu_, which Run empties before each step, so they are there only after a menu step.
State Host::Now() const {
    State state;
    state.text = edit_->text();
    state.cursor = edit_->cursorPosition();
    state.selectionStart = edit_->selectionStart();
    state.selected = edit_->selectedText();
    state.clipboard = QGuiApplication::clipboard()->text();
    // Where there is one (X11), the selection clipboard, which QLineEdit fills with every selection
    // that a key or the mouse makes.
    state.selectionClipboard = QGuiApplication::clipboard()->text(QClipboard::Selection);
    state.menu = menu_;
    state.accessible = Accessible(*edit_);
    state.inputMethod = InputMethod(*edit_);
    // The display text is recorded beside the text because the echo mode can make the two differ.
    state.program =
        QStringLiteral("echo %1 display %2 %3 undo %4 redo %5 selected %6 acceptable %7")
            .arg(edit_->echoMode())
            .arg(edit_->displayText().size())
            .arg(qHash(edit_->displayText()))
            .arg(edit_->isUndoAvailable())
            .arg(edit_->isRedoAvailable())
            .arg(edit_->hasSelectedText())
            .arg(edit_->hasAcceptableInput());
    return state;
}

// Like the builders below, makes the name for the report now and captures its arguments by value,
// because the step is sent later and once for each edit.
Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return {QStringLiteral("key %1").arg(QKeySequence(key | modifiers).toString()),
            [key, modifiers](Host& host) { QTest::keyClick(&host.Edit(), key, modifiers); }};
}

// Sends the platform's primary binding for the key, so the same step can press other keys on
// another platform.
Step Keys(QKeySequence::StandardKey key) {
    return {QStringLiteral("keys %1").arg(QKeySequence(key).toString()),
            [key](Host& host) { QTest::keySequence(&host.Edit(), key); }};
}

Step Type(const QString& text) {
    return {QStringLiteral("type %1").arg(Short(text)),
            [text](Host& host) { QTest::keyClicks(&host.Edit(), text); }};
}

Step Click(int x, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    return {QStringLiteral("click %1 button %2 modifiers %3").arg(x).arg(button).arg(modifiers),
            [=](Host& host) { QTest::mouseClick(&Shown(host), button, modifiers, At(x)); }};
}

Step DoubleClick(int x) {
    return {QStringLiteral("double click %1").arg(x),
            [x](Host& host) { QTest::mouseDClick(&Shown(host), Qt::LeftButton, {}, At(x)); }};
}

Step TripleClick(int x) {
    return {QStringLiteral("triple click %1").arg(x), [x](Host& host) {
                // The double click leaves the edit waiting for a third press close by in place and
                // time, which the single click at the same x then gives.
                QTest::mouseDClick(&Shown(host), Qt::LeftButton, {}, At(x));
                QTest::mouseClick(&Shown(host), Qt::LeftButton, {}, At(x));
            }};
}

Step Drag(int fromX, int toX) {
    return {QStringLiteral("drag %1 to %2").arg(fromX).arg(toX), [=](Host& host) {
                QTest::mousePress(&Shown(host), Qt::LeftButton, {}, At(fromX));
                host.Edit().repaint();
                // Built by hand to say that no button changes while the left one is held:
                // QLineEdit extends the selection on a move only with the left button down.
                QMouseEvent move(QEvent::MouseMove, At(toX), host.Edit().mapToGlobal(At(toX)),
                                 Qt::NoButton, Qt::LeftButton, {});
                QApplication::sendEvent(&host.Edit(), &move);
                QTest::mouseRelease(&host.Edit(), Qt::LeftButton, {}, At(toX));
            }};
}

// `toX` must hold at least one point, since the release goes to its last. The edit is painted
// before the press in either case; `repainted` decides only about the paints before the moves.
// From 20 over 80 and 110 without paints, the name reads "drag 20 to 80, 110 unpainted".
Step Drag(int fromX, const std::vector<int>& toX, bool repainted) {
    QStringList path;
    for (const int x : toX)
        path << QString::number(x);
    return {QStringLiteral("drag %1 to %2%3")
                .arg(fromX)
                .arg(path.join(u", "), repainted ? QString() : QStringLiteral(" unpainted")),
            [=](Host& host) {
                QTest::mousePress(&Shown(host), Qt::LeftButton, {}, At(fromX));
                for (const int x : toX) {
                    if (repainted)
                        host.Edit().repaint();
                    QMouseEvent move(QEvent::MouseMove, At(x), host.Edit().mapToGlobal(At(x)),
                                     Qt::NoButton, Qt::LeftButton, {});
                    QApplication::sendEvent(&host.Edit(), &move);
                }
                QTest::mouseRelease(&host.Edit(), Qt::LeftButton, {}, At(toX.back()));
            }};
}

Step Drop(int x, const QString& text) {
    return {QStringLiteral("drop %1 at %2").arg(Short(text)).arg(x),
            [=](Host& host) { SendDrag(Shown(host), x, text); }};
}

namespace {

// Notes each action's enabled state and triggers the one named, once the menu is closed.
void ChooseFrom(QMenu& menu, const char* action, Host& host) {
    host.Menu().clear();
    QAction* chosen = nullptr;
    for (QAction* item : menu.actions()) {
        if (item->isSeparator())
            continue;
        // The text may carry its shortcut behind a tab: "&Undo", a tab and "Ctrl+Z" give "&Undo".
        const QString name = item->text().section(u'\t', 0, 0);
        host.Menu() << name + (item->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
        // The name is translated in QLineEdit's own context, so it matches in whichever language
        // the menu is shown. A disabled action is noted but not chosen.
        if (action != nullptr && name == QLineEdit::tr(action) && item->isEnabled())
            chosen = item;
    }
    menu.close();
    // The action belongs to the menu, so it is triggered before control returns to the event loop,
    // where a menu set to delete itself on closing is deleted.
    if (chosen != nullptr)
        chosen->trigger();
}

} // namespace

// `action` is kept as a pointer, not copied, so the characters must outlive the steps, as a string
// literal does. Null notes the actions and closes the menu.
Step Menu(const char* action) {
    return {QStringLiteral("menu %1").arg(action ? action : "closed"), [action](Host& host) {
                QLineEdit& edit = Shown(host);
                QContextMenuEvent event(QContextMenuEvent::Mouse, At(10), edit.mapToGlobal(At(10)));
                QApplication::sendEvent(&edit, &event);
                QMenu* menu = nullptr;
                // Runs the event loop until a popup that is a QMenu is active; another kind of
                // popup, or none, leaves the pointer null and the wait goes on.
                if (!QTest::qWaitFor([&] {
                        return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()));
                    })) {
                    // Recorded as a menu entry and not as an error, so that it shows up as a
                    // difference where the other edit did open its menu.
                    host.Menu() = QStringList{QStringLiteral("no menu")};
                    return;
                }
                ChooseFrom(*menu, action, host);
                // The next step and the next state must find the edit without a popup over it.
                if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
                    host.Menu() << QStringLiteral("menu left open");
            }};
}

Step ProgramMenu(const char* action) {
    return {QStringLiteral("program's menu %1").arg(action ? action : "closed"),
            [action](Host& host) {
                // The caller owns this menu. It is never shown, and it has to live until
                // ChooseFrom has triggered the action.
                const std::unique_ptr<QMenu> menu(host.Edit().createStandardContextMenu());
                ChooseFrom(*menu, action, host);
            }};
}

// The call goes through a QLineEdit reference, so a non-virtual member is QLineEdit's own even
// where the derived edit declares one of the same name.
Step Call(const char* name, const std::function<void(QLineEdit&)>& call) {
    return {QStringLiteral("call %1").arg(name), [call](Host& host) { call(host.Edit()); }};
}

Step Echo(QLineEdit::EchoMode mode) {
    return {QStringLiteral("echo mode %1").arg(mode),
            [mode](Host& host) { host.Edit().setEchoMode(mode); }};
}

Step Choose(QKeySequence::StandardKey key) {
    return {QStringLiteral("Edit menu %1").arg(QKeySequence(key).toString()), [key](Host& host) {
                // Does nothing in a Bare host, which has no such action; in a Shortcuts host the
                // action is there but triggers nothing.
                if (QAction* action = host.Action(key))
                    action->trigger();
            }};
}

Step Commit(const QString& preedit, const QString& commit) {
    return {QStringLiteral("input method %1 then %2").arg(Short(preedit), Short(commit)),
            [=](Host& host) {
                QInputMethodEvent composing(preedit, {});
                QApplication::sendEvent(&host.Edit(), &composing);
                // This event has no preedit text, so it ends the composition begun above and puts
                // the commit string in its place.
                QInputMethodEvent committing;
                committing.setCommitString(commit);
                QApplication::sendEvent(&host.Edit(), &committing);
            }};
}

Step FocusAway(Qt::FocusReason reason) {
    return {QStringLiteral("focus away %1").arg(reason),
            [reason](Host& host) { host.Button().setFocus(reason); }};
}

Step FocusBack(Qt::FocusReason reason) {
    return {QStringLiteral("focus back %1").arg(reason), [reason](Host& host) {
                // Focus by mouse is made with a real click, because the press also places the
                // cursor, which setFocus() with that reason would not do.
                if (reason == Qt::MouseFocusReason)
                    QTest::mouseClick(&Shown(host), Qt::LeftButton, {}, At(30));
                else
                    host.Edit().setFocus(reason);
            }};
}

Step Clipboard(const QString& text) {
    return {QStringLiteral("clipboard %1").arg(Short(text)),
            [text](Host&) { QGuiApplication::clipboard()->setText(text); }};
}

// Mouse and focus steps are added in pairs, so the walk can end one step over `count`: with 4
// steps there and a count of 5, a click makes 6. The generator is taken by reference, so a second
// walk continues its sequence. A seed repeats its walk within one build only, since the
// distribution's algorithm and the order in which arguments are evaluated are left to the
// implementation.
Steps RandomWalk(std::mt19937& random, int count) {
    // Gives 0 to n - 1, both included, which fits an array index; n must be at least 1.
    const auto pick = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    static const Qt::Key keys[] = {
        Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Backspace, Qt::Key_Delete,
        Qt::Key_Up,   Qt::Key_Down,  Qt::Key_A,    Qt::Key_C,   Qt::Key_V,         Qt::Key_X,
        Qt::Key_Z,    Qt::Key_Y,     Qt::Key_K,    Qt::Key_U,   Qt::Key_Space};
    static const Qt::KeyboardModifiers modifiers[] = {
        Qt::NoModifier,      Qt::ShiftModifier,
        Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier,
        Qt::AltModifier,     Qt::MetaModifier};
    static const int points[] = {3, 20, 47, 80, 110};
    // Names as QLineEdit spells them before translation, since ChooseFrom translates them; the
    // null closes the menu without a choice.
    static const char* const actions[] = {"&Undo",  "&Redo",  "Cu&t",       "&Copy",
                                          "&Paste", "Delete", "Select All", nullptr};
    Steps steps;
    while (static_cast<int>(steps.size()) < count) {
        const auto mouseAfter = [&](Step step) {
            steps.push_back(Key(pick(2) ? Qt::Key_Home : Qt::Key_End));
            steps.push_back(std::move(step));
        };
        // Three of the ten draws go to keys, and one goes to each of the other kinds.
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            steps.push_back(
                Key(keys[pick(std::size(keys))], modifiers[pick(std::size(modifiers))]));
            break;
        case 3:
            // Cuts 0, 1 or 2 units from the front, which types "x y", " y" or "y".
            steps.push_back(Type(QStringLiteral("x y").sliced(pick(3))));
            break;
        case 4:
            mouseAfter(Click(points[pick(std::size(points))], Qt::LeftButton,
                             pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier));
            break;
        case 5:
            mouseAfter(pick(2) ? DoubleClick(points[pick(std::size(points))])
                               : TripleClick(points[pick(std::size(points))]));
            break;
        case 6:
            mouseAfter(pick(2)
                           ? Drag(points[pick(std::size(points))], points[pick(std::size(points))])
                           : Drop(points[pick(std::size(points))], QStringLiteral("dropped")));
            break;
        case 7:
            steps.push_back(Menu(actions[pick(std::size(actions))]));
            break;
        case 8:
            steps.push_back(Commit(QStringLiteral("ka"), QStringLiteral("\u304B")));
            break;
        default:
            // The two always come together, so the walk goes on with the focus back in the edit.
            steps.push_back(FocusAway(Qt::TabFocusReason));
            steps.push_back(FocusBack(pick(2) ? Qt::BacktabFocusReason : Qt::MouseFocusReason));
            break;
        }
    }
    return steps;
}

namespace {

// The states after each step, the undo and redo history walked at the end.
std::vector<State> Run(std::unique_ptr<QLineEdit> edit, const QString& text, bool readOnly,
                       Steps steps, HostKind kind, bool& ready) {
    // The run before may have left its own copies here, which would make the second edit paste
    // something else. The two clipboards get different texts, so that a paste from the wrong one
    // shows.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(QStringLiteral("mark"), QClipboard::Selection);
    Host host(std::move(edit), kind);
    // The steps run even when the window did not become active; Compare looks at the flag
    // afterwards and then drops the states.
    ready = host.Ready();
    // setText() puts the cursor at the end and clears the undo history, so the cursor is placed
    // after it, and the undo walk cannot go back past this text.
    host.Edit().setText(text);
    host.Edit().setReadOnly(readOnly);
    host.Edit().setCursorPosition(0);
    host.Edit().setFocus(Qt::TabFocusReason);
    // `steps` is this function's own copy, so the caller's list keeps its size, by which Compare
    // tells these twelve steps from the given ones.
    for (int i = 0; i < 6; ++i)
        steps.push_back(Keys(QKeySequence::Undo));
    for (int i = 0; i < 6; ++i)
        steps.push_back(Keys(QKeySequence::Redo));
    // The state before any step comes first, so state i is the one after step i, counted from 1: 3
    // given steps make 15 with the walk, and 16 states.
    std::vector<State> states{host.Now()};
    for (const Step& step : steps) {
        host.Menu().clear();
        step.send(host);
        // Painted before it is read, so that whatever the edit works out while painting is up to
        // date in the state.
        Shown(host);
        states.push_back(host.Now());
    }
    return states;
}

} // namespace

// The plain QLineEdit's states are what is expected. The edit under test is made only after that
// run has ended and its window is gone, so the two never compete for activation. An empty result
// means that no state differed.
QString Compare(const Make& ours, const QString& text, bool readOnly, const Steps& steps,
                HostKind kind) {
    bool ready = false;
    const std::vector<State> expected =
        Run(std::make_unique<QLineEdit>(), text, readOnly, steps, kind, ready);
    if (!ready)
        return QStringLiteral("the plain edit's window did not show");
    const std::vector<State> seen = Run(ours(), text, readOnly, steps, kind, ready);
    if (!ready)
        return QStringLiteral("our edit's window did not show");
    // Both runs had the same steps and so gave equally many states, which keeps the index valid in
    // both lists.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (seen[i] == expected[i])
            continue;
        // With 3 given steps, states 1 to 3 carry their names, states 4 to 9 are the undos, shown
        // as walk 1 to 6, and states 10 to 15 the redos, shown as walk 7 to 12.
        const QString step = i == 0 ? QStringLiteral("the start")
                             : i <= steps.size()
                                 ? steps[i - 1].name
                                 : QStringLiteral("undo/redo walk %1").arg(i - steps.size());
        // The two strings go in with one call, so that a percent sign and digit inside the step's
        // name is not taken for a place to fill.
        return QStringLiteral("after step %1 (%2): ours %3")
            .arg(i)
            .arg(step, seen[i].Difference(expected[i]));
    }
    return {};
}

} // namespace oracle
