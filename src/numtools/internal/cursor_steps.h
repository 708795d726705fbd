#pragma once

#include <QString>
#include <QTextLayout>

namespace numtools {

// The position that QLineEdit's own layout gives for a cursor step from `position` in `text`:
// the next or previous grapheme boundary (QTextLayout::SkipCharacters) or word start
// (QTextLayout::SkipWords), found as QLineEdit finds it, in the text as QLineEdit shows it
// (control characters as spaces). Only the text around `position` is looked at, widened until
// the answer lies well inside it, so that a step costs what the distance it covers costs.
[[nodiscard]] qsizetype CursorStep(const QString& text, qsizetype position, bool forward,
                                   QTextLayout::CursorMode mode);

// The characters as QLineEdit lays them out: control characters and separators as spaces.
[[nodiscard]] QString ShownAsLineEdit(QStringView text);

} // namespace numtools
