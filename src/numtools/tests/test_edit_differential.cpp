// Our edits against a plain QLineEdit: the same real events and the same calls of the program,
// sent to each at short and long lengths and at the edges of the long-text mode, must leave the
// same text, cursor, selection, clipboard, undo history, context menu, accessible view,
// input-method view and what the program reads back (echo mode, display text, undo and redo).

#include "edit_oracle.h"
#include "numtools/custom_edit.h"
#include "numtools/custom_str_edit.h"

#include <QtTest>

#include <memory>

using namespace oracle;
using numtools::TCustomEdit;

// Steps and HostKind travel through the data tables as QVariant values, which Qt allows only for
// types declared as metatypes. The macro specialises a Qt template, so it has to stand at global
// scope, before the unnamed namespace whose functions use the types with addColumn and QFETCH.
Q_DECLARE_METATYPE(oracle::Steps)
Q_DECLARE_METATYPE(oracle::HostKind)

namespace {

// Typed as the flag set and not as the single enumerator, so that a lone modifier and a
// combination such as kControl | kShift have the same type in the rows below.
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kControl = Qt::ControlModifier;

// `units` UTF-16 units of a kind of text (the cluster's kind at least 1,600); a cluster of 1,500
// marks, longer than any slice that the edit lays out, leads its kind.
QString Text(const QString& kind, qsizetype units) {
    // The unit for "words", which no branch below names: a kind that matches none of them gets
    // these 18 units too.
    QString unit = QStringLiteral("alpha beta, gamma ");
    QString text;
    if (kind == u"a")
        unit = QStringLiteral("a");
    else if (kind == u"digits")
        unit = QStringLiteral("0123456789");
    else if (kind == u"arabic")
        unit = QStringLiteral(
            "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 ");
    else if (kind == u"emoji")
        unit = QStringLiteral("\U0001F600");
    else if (kind == u"cluster")
        text = u'a' + QString(1500, QChar(0x0301));
    // A cluster takes 1 + 1,500 = 1,501 units, so a request for 60 units is raised to 1,600: the
    // cluster stays whole and 99 units of words follow it.
    const qsizetype size = kind == u"cluster" ? std::max(units, qsizetype{1600}) : units;
    // Whole units are appended until the size is reached or passed, and the surplus is cut below.
    // For 60 units of words, four rounds give 72, of which 60 stay.
    while (text.size() < size)
        text += unit;
    // The cut counts UTF-16 units, not characters. An emoji takes two units, so an odd size leaves
    // a lone high surrogate at the end; of kLongText and kLongText + 1 one is odd, so the emoji
    // rows cover that ending as well.
    return text.first(size);
}

// kLongText is the last length that the edit still treats as short, and one unit more turns the
// long-text mode on. The two neighbours therefore run the same steps on either side of the switch,
// and a step that adds or removes a character there can cross it.
const qsizetype kLengths[] = {60, TCustomEdit::kLongText, TCustomEdit::kLongText + 1, 20000};

// One scenario, independent of length and of read-only: AddRows() multiplies it by both.
struct Row {
    const char* name;
    // Handed to Text(), which picks the characters by it.
    const char* kind;
    Steps steps;
    // Defaulted, so that a row names its host only when it needs one other than Shortcuts.
    HostKind host = HostKind::Shortcuts;
};

// Gives a list, so a row that mixes it with single steps has to go through Join(). Indexing the
// result with [0], as some rows do, yields a single step whatever the count.
Steps Repeat(const Step& step, int times) {
    // The cast makes the count unsigned, as the constructor takes it; a negative count would turn
    // into a huge one.
    return Steps(static_cast<std::size_t>(times), step);
}

// A braced list cannot splice another list into itself, so rows that contain a Repeat() are put
// together here. The parts keep their order, and an empty part adds nothing.
Steps Join(std::initializer_list<Steps> parts) {
    Steps all;
    for (const Steps& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What a user does with the keys, the mouse and the input method.
std::vector<Row> UserRows() {
    // The steps of a row act one after another on the same text, so each starts from the cursor,
    // selection and clipboard that the earlier ones left. In the Ctrl+K row five Rights stop
    // behind "alpha"; pasting at Home then puts the removed tail in front of that word. Focus
    // reasons matter as well: QLineEdit selects its whole text when Tab or Backtab brings the
    // focus, but not when the mouse does.
    return {
        {"word moves and a word selected", "words",
         Join({Repeat(Key(Qt::Key_Right, kControl), 3),
               {Key(Qt::Key_Left, kControl | kShift), Type("z"), Key(Qt::Key_Right, kShift)}})},
        {"word deletes both ways",
         "words",
         {Key(Qt::Key_End), Key(Qt::Key_Backspace, kControl), Key(Qt::Key_Backspace, kControl),
          Key(Qt::Key_Home), Key(Qt::Key_Delete, kControl)}},
        {"a word delete in one long word", "a", {Key(Qt::Key_Home), Key(Qt::Key_Delete, kControl)}},
        {"word deletes over a selection",
         "words",
         {Key(Qt::Key_End), Key(Qt::Key_Left, kShift), Key(Qt::Key_Left, kShift),
          Key(Qt::Key_Delete, kControl), Key(Qt::Key_Home), Key(Qt::Key_Right, kShift),
          Key(Qt::Key_Right, kShift), Key(Qt::Key_Backspace, kControl), Key(Qt::Key_End),
          Key(Qt::Key_Left, kControl | kShift), Key(Qt::Key_Backspace, kControl)}},
        {"word deletes at both ends",
         "words",
         {Key(Qt::Key_Home), Key(Qt::Key_Backspace, kControl), Key(Qt::Key_End),
          Key(Qt::Key_Delete, kControl)}},
        {"a word move across one long word",
         "a",
         {Key(Qt::Key_Right, kControl), Key(Qt::Key_Left, kControl | kShift)}},
        {"word moves from inside a word of digits",
         "digits",
         {Key(Qt::Key_End), Key(Qt::Key_Left), Key(Qt::Key_Left), Key(Qt::Key_Left, kControl),
          Key(Qt::Key_Right), Key(Qt::Key_Right, kControl | kShift), Key(Qt::Key_Left, kControl),
          Key(Qt::Key_Right, kControl)}},
        {"word moves over a letter's marks and past them",
         "cluster",
         {Key(Qt::Key_Right, kControl), Key(Qt::Key_Right, kControl), Key(Qt::Key_Left, kControl),
          Key(Qt::Key_End), Key(Qt::Key_Left, kControl | kShift)}},
        {"copy all and paste at the end",
         "words",
         {Key(Qt::Key_Home), Key(Qt::Key_End, kShift), Keys(QKeySequence::Copy), Key(Qt::Key_End),
          Keys(QKeySequence::Paste)}},
        {"Ctrl+K copies what it deletes", "words",
         Join({Repeat(Key(Qt::Key_Right), 5),
               {Key(Qt::Key_K, kControl), Key(Qt::Key_Home), Keys(QKeySequence::Paste)}})},
        {"Ctrl+U copies what it deletes", "words",
         Join({Repeat(Key(Qt::Key_Right), 5),
               {Key(Qt::Key_U, kControl), Keys(QKeySequence::Paste), Keys(QKeySequence::Undo)}})},
        {"a drop under the pointer", "words",
         Join({Repeat(Key(Qt::Key_Right), 3), {Drop(40, "dropped"), Drop(100, "again")}})},
        {"a drag selects, cut and pasted",
         "words",
         {Key(Qt::Key_Home), Drag(10, 70), Keys(QKeySequence::Cut), Key(Qt::Key_End),
          Keys(QKeySequence::Paste)}},
        {"a drag from the end", "words", {Key(Qt::Key_End), Drag(100, 20), Type("q")}},
        {"a triple click selects the whole text",
         "words",
         {Key(Qt::Key_Home), TripleClick(30), Type("q")}},
        {"a double click and a shift click",
         "words",
         {Key(Qt::Key_Home), DoubleClick(30), Click(90, Qt::LeftButton, kShift)}},
        {"clicks at the end, middle button",
         "words",
         {Key(Qt::Key_End), Click(60), Click(20, Qt::MiddleButton), Click(5, Qt::RightButton)}},
        {"the context menu's actions",
         "words",
         {Menu(nullptr), Key(Qt::Key_Home), Repeat(Key(Qt::Key_Right, kShift), 3)[0],
          Key(Qt::Key_Right, kShift), Menu("&Copy"), Key(Qt::Key_End), Menu("&Paste"),
          Menu("&Undo"), Menu("&Redo"), Keys(QKeySequence::SelectAll), Menu("Cu&t"), Menu("&Undo"),
          Key(Qt::Key_Left, kShift), Menu("Delete"), Menu("Select All")}},
        {"undo after leaving the field",
         "words",
         {Key(Qt::Key_End), Type("abc"), FocusAway(Qt::TabFocusReason),
          FocusBack(Qt::TabFocusReason), Keys(QKeySequence::Undo), Menu(nullptr)}},
        {"a paste over all, left and undone",
         "digits",
         {Keys(QKeySequence::SelectAll), Keys(QKeySequence::Paste), FocusAway(Qt::TabFocusReason),
          FocusBack(Qt::MouseFocusReason), Keys(QKeySequence::Undo)}},
        {"arrows in right-to-left text", "arabic",
         Join({{Key(Qt::Key_Home)},
               Repeat(Key(Qt::Key_Right), 3),
               {Key(Qt::Key_Left, kShift), Key(Qt::Key_Left), Key(Qt::Key_Right, kControl),
                Key(Qt::Key_Left, kControl | kShift), Key(Qt::Key_Right)}})},
        {"a cluster longer than the slice",
         "cluster",
         {Key(Qt::Key_Home), Key(Qt::Key_Right), Key(Qt::Key_Left), Key(Qt::Key_Right, kShift),
          Key(Qt::Key_Delete), Keys(QKeySequence::Undo), Key(Qt::Key_Right), Key(Qt::Key_Delete)}},
        {"surrogate pairs", "emoji",
         Join({Repeat(Key(Qt::Key_Right), 3),
               {Key(Qt::Key_Backspace), Key(Qt::Key_Delete), Key(Qt::Key_Right, kShift),
                Keys(QKeySequence::Cut), Key(Qt::Key_End), Keys(QKeySequence::Paste)}})},
        {"input method commits",
         "words",
         {Commit("ka", "\u304B"), Key(Qt::Key_Left), Commit("", "!"), Key(Qt::Key_End),
          Commit("n", "\u3093")}},
        {"every modifier on the line keys",
         "words",
         {Key(Qt::Key_Up), Key(Qt::Key_Down), Key(Qt::Key_End, kShift), Key(Qt::Key_Home, kShift),
          Key(Qt::Key_Right, Qt::AltModifier), Key(Qt::Key_Right, Qt::MetaModifier),
          Key(Qt::Key_Left, kControl | Qt::AltModifier), Key(Qt::Key_Delete, kShift),
          Key(Qt::Key_Backspace, kShift), Key(Qt::Key_Insert, kShift)}},
        {"typing, undo and redo",
         "digits",
         {Key(Qt::Key_End), Repeat(Key(Qt::Key_Backspace), 1)[0], Key(Qt::Key_Backspace),
          Type("123"), Key(Qt::Key_Left), Type("4"), Keys(QKeySequence::Undo),
          Keys(QKeySequence::Undo), Keys(QKeySequence::Redo)}},
        {"keyboard focus, then a click",
         "words",
         {FocusAway(Qt::TabFocusReason), FocusBack(Qt::BacktabFocusReason),
          FocusAway(Qt::TabFocusReason), FocusBack(Qt::MouseFocusReason), Type("k")}},
    };
}

// What a program does through QLineEdit's own members, and its echo modes.
std::vector<Row> ProgramRows() {
    // The lambdas receive a QLineEdit&, and slots such as undo(), copy() and cut() are not virtual
    // there. These steps thus run QLineEdit's own code even on our edits, where a redeclared
    // member of the same name would be bypassed. Each echo-mode row ends by returning to Normal,
    // so the way back to visible text is covered too.
    return {
        {"the program's slots",
         "words",
         {Key(Qt::Key_End),
          Type("abc"),
          Call("undo", [](QLineEdit& e) { e.undo(); }),
          Call("redo", [](QLineEdit& e) { e.redo(); }),
          Call("undo", [](QLineEdit& e) { e.undo(); }),
          Call("home", [](QLineEdit& e) { e.home(false); }),
          Call("cursorForward marked", [](QLineEdit& e) { e.cursorForward(true, 3); }),
          Call("copy", [](QLineEdit& e) { e.copy(); }),
          Call("cursorWordForward", [](QLineEdit& e) { e.cursorWordForward(false); }),
          Call("del", [](QLineEdit& e) { e.del(); }),
          Call("backspace", [](QLineEdit& e) { e.backspace(); }),
          Call("cursorWordBackward marked", [](QLineEdit& e) { e.cursorWordBackward(true); }),
          Call("cut", [](QLineEdit& e) { e.cut(); }),
          Call("end", [](QLineEdit& e) { e.end(false); }),
          Call("paste", [](QLineEdit& e) { e.paste(); }),
          Call("cursorBackward", [](QLineEdit& e) { e.cursorBackward(false, 2); }),
          Call("insert", [](QLineEdit& e) { e.insert(QStringLiteral("ins")); }),
          Call("end marked", [](QLineEdit& e) { e.end(true); }),
          Call("deselect", [](QLineEdit& e) { e.deselect(); }),
          Call("selectAll", [](QLineEdit& e) { e.selectAll(); }),
          Call("clear", [](QLineEdit& e) { e.clear(); }),
          Call("undo", [](QLineEdit& e) { e.undo(); })}},
        {"a menu made by the program",
         "words",
         {Key(Qt::Key_End), Type("xy"), ProgramMenu(nullptr), Key(Qt::Key_Left, kShift),
          Key(Qt::Key_Left, kShift), ProgramMenu("&Copy"), ProgramMenu("&Undo"),
          ProgramMenu("&Redo"), Keys(QKeySequence::SelectAll), ProgramMenu("Cu&t"),
          ProgramMenu("&Paste"), Key(Qt::Key_Left, kShift), ProgramMenu("Delete"),
          ProgramMenu("Select All"), ProgramMenu(nullptr)}},
        {"an Edit menu's actions",
         "words",
         {Key(Qt::Key_End), Type("ab"), Choose(QKeySequence::Undo), Choose(QKeySequence::Redo),
          Key(Qt::Key_Left, kShift), Choose(QKeySequence::Copy), Choose(QKeySequence::Cut),
          Key(Qt::Key_Home), Choose(QKeySequence::Paste), Choose(QKeySequence::SelectAll),
          Choose(QKeySequence::Copy), Keys(QKeySequence::Undo), Keys(QKeySequence::Cut)},
         HostKind::EditMenu},
        {"keys in a window without an Edit menu",
         "words",
         {Key(Qt::Key_End), Type("cd"), Key(Qt::Key_Left, kShift), Keys(QKeySequence::Cut),
          Keys(QKeySequence::Undo), Keys(QKeySequence::SelectAll), Keys(QKeySequence::Copy),
          Keys(QKeySequence::Cut), Keys(QKeySequence::Paste), Keys(QKeySequence::Undo),
          Keys(QKeySequence::Redo), Menu(nullptr)},
         HostKind::Bare},
        {"a password",
         "words",
         {Echo(QLineEdit::Password), Key(Qt::Key_End), Type("pw"), Key(Qt::Key_Left),
          Key(Qt::Key_Left, kControl | kShift), Keys(QKeySequence::Copy), Key(Qt::Key_Right),
          Key(Qt::Key_Right, kControl), DoubleClick(40), Keys(QKeySequence::Cut), Menu(nullptr),
          Call("undo", [](QLineEdit& e) { e.undo(); }), Type("q"), Drag(10, 80),
          Echo(QLineEdit::Normal)}},
        {"no echo",
         "words",
         {Echo(QLineEdit::NoEcho), Key(Qt::Key_End), Type("n"), Key(Qt::Key_Left, kShift),
          Keys(QKeySequence::Copy), Click(50), Keys(QKeySequence::Undo), Menu(nullptr),
          Echo(QLineEdit::Normal)}},
        {"a password shown while it is edited",
         "words",
         {Echo(QLineEdit::PasswordEchoOnEdit), FocusAway(Qt::TabFocusReason),
          FocusBack(Qt::TabFocusReason), Key(Qt::Key_End), Type("e"), Key(Qt::Key_Left, kControl),
          FocusAway(Qt::TabFocusReason), Click(30), Echo(QLineEdit::Normal)}},
    };
}

// Drags with and without a paint between their moves.
std::vector<Row> DragRows() {
    // QLineEdit settles its horizontal scroll while it paints, so the same x of the pointer can
    // mean another character after a paint. Hence the flag that ends each Drag: without paints the
    // moves are all resolved against the old scroll, with paints the text may shift under the
    // pointer between them, even while it rests on 119.
    return {
        {"a drag without a paint between its moves",
         "words",
         {Key(Qt::Key_Home), Drag(10, {40, 90, 118, 60}, false), Key(Qt::Key_End),
          Drag(100, {60, 10, 2}, false)}},
        {"a slow drag, painted between its moves",
         "words",
         {Key(Qt::Key_Home), Drag(10, {30, 60, 100, 112, 115, 117, 119}, true),
          Drag(115, {119, 119, 119, 60}, true), Key(Qt::Key_End), Drag(100, {60, 10, 3, 1}, true)}},
        {"a drag far past the field's right edge",
         "words",
         {Key(Qt::Key_Home), Drag(10, {9000}, false), Key(Qt::Key_Home),
          Drag(10, {200, 9000, 20000}, true)}},
    };
}

// The rows in several functions, since MinGW's GCC 12 fails to compile one function that
// builds them all (its frame outgrows the unwinder's emitter).
const std::vector<Row>& Rows() {
    // Built on the first call and kept for the rest of the run, so both tests that use AddRows()
    // share one table and the returned reference stays valid.
    static const std::vector<Row> rows = [] {
        std::vector<Row> all;
        // The parts are copied, since the elements of an initializer list are const. A new group
        // of rows has to be added to this list to be run.
        for (std::vector<Row> part : {UserRows(), ProgramRows(), DragRows()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return rows;
}

using Make = oracle::Make;

// Called from a _data slot, because Qt Test accepts columns and rows only while it fills a table.
void AddRows() {
    // Check() fetches the columns by these names, and the values streamed into a row must follow
    // this order and these types. AddEdgeRows() and AddWalks() declare the same four for that
    // reason.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<HostKind>("host");
    // Each scenario becomes 4 lengths x 2 = 8 rows. The name shows the length asked for, so a
    // cluster row named 60 units really holds 1,600.
    for (const Row& row : Rows())
        for (const qsizetype length : kLengths)
            for (const bool readOnly : {false, true})
                QTest::addRow("%s, %lld units%s", row.name, static_cast<long long>(length),
                              readOnly ? ", read-only" : "")
                    << Text(QString::fromLatin1(row.kind), length) << readOnly << row.steps
                    << row.host;
}

// A paste of `pasted` units over a text of `units`, the selection or the cursor where given.
void AddEdgeRows() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<HostKind>("host");
    const qsizetype edge = TCustomEdit::kLongText;
    // The sums aim at the switch: edge - 6 + 6 stays on the edge and edge - 6 + 7 passes it by
    // one; with three units selected, edge - 3 + 3 lands on it and edge - 3 + 4 passes it. In the
    // last row 0 means no paste: typing "x" makes edge + 1 units, Backspace returns to the edge
    // and Delete goes one below it.
    const struct {
        const char* name;
        qsizetype units;
        qsizetype pasted;
        Steps before;
    } rows[] = {
        {"a paste ending exactly on the edge", edge - 6, 6, {Key(Qt::Key_End)}},
        {"a paste ending one past the edge", edge - 6, 7, {Key(Qt::Key_Home)}},
        {"a paste over a selection, landing on the edge",
         edge,
         3,
         {Key(Qt::Key_Right, kShift), Key(Qt::Key_Right, kShift), Key(Qt::Key_Right, kShift)}},
        {"a paste over a selection, one past the edge",
         edge,
         4,
         {Key(Qt::Key_End), Key(Qt::Key_Left, kShift), Key(Qt::Key_Left, kShift),
          Key(Qt::Key_Left, kShift)}},
        {"a key across the edge and back",
         edge,
         0,
         {Key(Qt::Key_End), Type("x"), Key(Qt::Key_Left, kControl), Key(Qt::Key_Backspace),
          Key(Qt::Key_Left), Key(Qt::Key_Delete)}},
    };
    for (const auto& row : rows)
        for (const bool readOnly : {false, true}) {
            // A copy, since the same `before` serves the editable and the read-only run.
            Steps steps = row.before;
            if (row.pasted > 0) {
                // The clipboard is filled ahead of everything else, so it is ready when Paste
                // comes. Seven units of words are "alpha b".
                steps.insert(steps.begin(), Clipboard(Text("words", row.pasted)));
                steps.push_back(Keys(QKeySequence::Paste));
                // Moves the cursor off the end of the paste, so the undo that follows has to bring
                // back the old text from another position, across the edge where the paste had
                // passed it.
                steps.push_back(Key(Qt::Key_Left, kControl));
                steps.push_back(Keys(QKeySequence::Undo));
            }
            QTest::addRow("%s%s", row.name, readOnly ? ", read-only" : "")
                << Text("words", row.units) << readOnly << steps << HostKind::Shortcuts;
        }
}

// Seeded walks over the whole alphabet: the seed in the row's name repeats a failure.
void AddWalks() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<HostKind>("host");
    // Six seeds at three lengths make 18 walks.
    for (unsigned seed = 1; seed <= 6; ++seed)
        for (const qsizetype length :
             {qsizetype{60}, TCustomEdit::kLongText + 1, qsizetype{20000}}) {
            // Seeded afresh for each row: a generator shared between rows would make a walk depend
            // on those before it, and the seed in the name would no longer repeat it.
            std::mt19937 random(seed);
            // Seeds 3 and 6 are read-only; as odd seeds take words and even ones digits, both
            // kinds of text get a read-only walk.
            const bool readOnly = seed % 3 == 0;
            QTest::addRow("seed %u, %lld units%s", seed, static_cast<long long>(length),
                          readOnly ? ", read-only" : "")
                << Text(seed % 2 ? "words" : "digits", length) << readOnly << RandomWalk(random, 30)
                << HostKind::Shortcuts;
        }
}

// The body shared by all tests here. Compare() is given a factory rather than an edit, and answers
// with an empty string when nothing differs, otherwise with the text reported as the failure.
// QVERIFY2 returns from this function only, so a slot should do nothing after calling it.
void Check(const Make& make) {
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(Steps, steps);
    QFETCH(HostKind, host);
    const QString difference = Compare(make, text, readOnly, steps, host);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Ownership passes to the caller as a QLineEdit; its destructor is virtual, so deleting through
// the base type destroys the derived edit properly.
std::unique_ptr<QLineEdit> Base() {
    return std::make_unique<TCustomEdit>();
}
// No alignment is set here: the edit is compared as its constructor leaves it.
std::unique_ptr<QLineEdit> RightAligned() {
    return std::make_unique<numtools::TCustomStrEdit>();
}

} // namespace

// Qt Test runs a slot named with _data first and then its namesake once for each row, so the two
// must be renamed together. Scenarios and walks run on both edits, the pastes on the edge on the
// base edit alone.
class TestEditDifferential : public QObject {
    Q_OBJECT

private slots:
    void baseEdit_data() { AddRows(); }
    void baseEdit() { Check(Base); }
    void rightAlignedEdit_data() { AddRows(); }
    void rightAlignedEdit() { Check(RightAligned); }
    void pastesOnTheEdge_data() { AddEdgeRows(); }
    void pastesOnTheEdge() { Check(Base); }
    void randomWalks_data() { AddWalks(); }
    void randomWalks() { Check(Base); }
    // The same seeds as for the base edit, so a walk that fails in only one of the two tests
    // points to what the two classes do differently.
    void randomWalksRightAligned_data() { AddWalks(); }
    void randomWalksRightAligned() { Check(RightAligned); }
};

// Creates the QApplication that widgets need before it runs the slots. The include after it brings
// in the meta-object code for a Q_OBJECT class declared in a .cpp file, without which the program
// does not link.
QTEST_MAIN(TestEditDifferential)
#include "test_edit_differential.moc"
