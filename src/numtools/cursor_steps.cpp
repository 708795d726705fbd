#include "numtools/internal/cursor_steps.h"

#include <algorithm>

namespace numtools {
namespace {

// The first reach on either side of the position, and the units from a cut end of the window
// within which an answer may owe its place to the cut, and the window is widened.
constexpr qsizetype kFirstReach = 4096;
constexpr qsizetype kCutMargin = 64;

// Letters, digits and combining marks: never white space nor one of the punctuation marks at
// which QTextLayout ends a word, so that a step by words crosses a run of them whole.
bool InsideWord(QChar c) {
    if (c.unicode() < 0x80)
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    return c.isLetterOrNumber() || c.isMark();
}

// Where a step by words may start from instead of `position` with the same answer: past every
// character of the run inside a word that it starts in, but for the run's last one, so that one
// word of megabytes is not laid out to find its end.
qsizetype WordRunEnd(const QString& text, qsizetype position, bool forward) {
    if (forward) {
        qsizetype last = position;
        while (last + 1 < text.size() && InsideWord(text[last]) && InsideWord(text[last + 1]))
            ++last;
        return last;
    }
    qsizetype first = position;
    while (first > 1 && InsideWord(text[first - 1]) && InsideWord(text[first - 2]))
        --first;
    return first;
}

} // namespace

QString ShownAsLineEdit(QStringView text) {
    QString shown = text.toString();
    for (QChar& c : shown)
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    return shown;
}

qsizetype CursorStep(const QString& text, qsizetype position, bool forward,
                     QTextLayout::CursorMode mode) {
    if (mode == QTextLayout::SkipWords)
        position = WordRunEnd(text, position, forward);
    for (qsizetype reach = kFirstReach;; reach *= 2) {
        const qsizetype from = std::max<qsizetype>(0, position - reach);
        const qsizetype to = std::min(text.size(), position + reach);
        const QTextLayout layout(ShownAsLineEdit(QStringView(text).sliced(from, to - from)));
        const int at = static_cast<int>(position - from);
        const qsizetype found = from + (forward ? layout.nextCursorPosition(at, mode)
                                                : layout.previousCursorPosition(at, mode));
        const bool whole = from == 0 && to == text.size();
        const bool nearCut = (to < text.size() && found > to - kCutMargin) ||
                             (from > 0 && found < from + kCutMargin);
        if (whole || !nearCut)
            return found;
    }
}

} // namespace numtools
