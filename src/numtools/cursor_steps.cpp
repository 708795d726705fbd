#include "numtools/internal/cursor_steps.h"

#include <algorithm>

namespace numtools {
namespace {

// The first reach on either side of the position, and the units from a cut end of the window
// within which an answer may owe its place to the cut, and the window is widened.
constexpr qsizetype kFirstReach = 4096;
constexpr qsizetype kCutMargin = 64;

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
