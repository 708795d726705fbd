#pragma once

// Sends the same real events to a plain QLineEdit and to one of our edits, and tells what each
// shows a user or a program after every event: the oracle of the edits' differential tests.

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
    QStringList menu;   // each context-menu action with its enabled state, when a menu was shown
    QString accessible; // role, states and value as the accessibility layer reports them
    QString inputMethod;

    bool operator==(const State&) const = default;
    // Where this state differs from `other`, in short (texts by their size and first difference).
    QString Difference(const State& other) const;
};

// A window that owns the standard shortcuts (as any program with an Edit menu does), with a
// button to take the focus and the edit under test.
class Host {
public:
    explicit Host(std::unique_ptr<QLineEdit> edit);
    bool Ready();
    QLineEdit& Edit() { return *edit_; }
    QPushButton& Button() { return *button_; }
    QStringList& Menu() { return menu_; }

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
Step Drop(int x, const QString& text);
// Opens the context menu, notes each action's enabled state and triggers the one named (by its
// text before the shortcut, "&Undo" as QLineEdit names it), or none.
Step Menu(const char* action);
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
QString Compare(const Make& ours, const QString& text, bool readOnly, const Steps& steps);

} // namespace oracle
