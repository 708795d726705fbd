#pragma once

// Sends the same real events to a plain QLineEdit and to one of our edits, and tells what each
// shows a user or a program after every event: the oracle of the edits' differential tests.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace oracle {

// What a user, a program and an assistive technology can tell of an edit at one moment.
struct State {
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    QString selected;
    QString clipboard;
    QString selectionClipboard;
    QStringList menu;   // each context-menu action with its enabled state, when a menu was shown
    QString accessible; // role, states and value as the accessibility layer reports them
    QString inputMethod;
    QString program; // what a program reads: echo mode, display text, undo and redo, selection

    bool operator==(const State&) const = default;
    // Where this state differs from `other`, in short (texts by their size and first difference).
    QString Difference(const State& other) const;
};

// The window around the edit: one that owns the standard shortcuts (as a program with an Edit
// menu does) without acting on them, one whose Edit actions call the edit's slots, or one with
// no Edit actions at all, where every key reaches the edit.
enum class HostKind { Shortcuts, EditMenu, Bare };

// A window with a button to take the focus and the edit under test.
class Host {
public:
    Host(std::unique_ptr<QLineEdit> edit, HostKind kind);
    bool Ready();
    QLineEdit& Edit() { return *edit_; }
    QPushButton& Button() { return *button_; }
    QStringList& Menu() { return menu_; }
    // The window's Edit action for a standard key, or null.
    QAction* Action(QKeySequence::StandardKey key) const;

    State Now() const;

private:
    QWidget window_;
    QLineEdit* edit_;
    QPushButton* button_;
    QStringList menu_;
};

// One event or gesture, sent the same way to whichever edit.
struct Step {
    QString name;
    std::function<void(Host&)> send;
};

using Steps = std::vector<Step>;

// The alphabet.
Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
Step Keys(QKeySequence::StandardKey key);
Step Type(const QString& text);
// x in pixels from the edit's left edge, at mid-height.
Step Click(int x, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
Step DoubleClick(int x);
Step TripleClick(int x);
Step Drag(int fromX, int toX);
// A press at `fromX`, moves to each of `toX` and a release at the last, the edit repainted
// between the moves or not (a fast drag, whose moves come before any paint).
Step Drag(int fromX, const std::vector<int>& toX, bool repainted);
Step Drop(int x, const QString& text);
// Opens the context menu, notes each action's enabled state and triggers the one named (by its
// text before the shortcut, "&Undo" as QLineEdit names it), or none.
Step Menu(const char* action);
// The same with a menu that the program makes with createStandardContextMenu().
Step ProgramMenu(const char* action);
// A call that the program makes through its QLineEdit pointer.
Step Call(const char* name, const std::function<void(QLineEdit&)>& call);
Step Echo(QLineEdit::EchoMode mode);
// Chooses the window's Edit action for a standard key, as from its menu bar.
Step Choose(QKeySequence::StandardKey key);
Step Commit(const QString& preedit, const QString& commit);
Step FocusAway(Qt::FocusReason reason);
Step FocusBack(Qt::FocusReason reason);
Step Clipboard(const QString& text);

// A seeded random walk of `count` steps over the whole alphabet; each mouse step comes after
// Home or End, where a plain edit's view of the text is known.
Steps RandomWalk(std::mt19937& random, int count);

// Sends `steps` to each edit, fresh in its own host, holding `text` (cursor at the start, focus
// by Tab), editable or read-only; on the first difference, a message naming the step.
using Make = std::function<std::unique_ptr<QLineEdit>()>;
QString Compare(const Make& ours, const QString& text, bool readOnly, const Steps& steps,
                HostKind kind = HostKind::Shortcuts);

} // namespace oracle
