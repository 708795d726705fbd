/*
 * Works from one table of line widths. Each change of the document reaches documentChanged, which
 * measures every block into lines_ and keeps the greatest width in widest_. The size, the hit test
 * and the painting then follow by arithmetic from the block number and that line's character
 * width, so hitTest and draw must use the same figures or a click would land beside the character
 * shown. Vertical places rest on equal line heights below the document margin. Text is turned into
 * glyphs to paint only in draw, for the slice in view.
 */
#include "app/internal/long_lines_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Characters laid out beyond each side of the painted area, so that glyphs that reach into it
// from outside are drawn too.
constexpr qsizetype kOverhang = 8;
// Lines up to this many characters are measured whole; longer ones from this many at each end.
constexpr qsizetype kSample = 256;

} // namespace

LongLinesLayout::LongLinesLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {}

LongLinesLayout::Line LongLinesLayout::Measure(const QTextBlock& block) const {
    const QFontMetricsF metrics(document()->defaultFont());
    const QString text = block.text();
    // An empty line still gets a character width, because hitTest and draw divide by it.
    if (text.isEmpty())
        return {0, metrics.averageCharWidth()};
    // Up to 512 characters are measured whole; from 513 on, the two samples of 256 cannot overlap.
    if (text.size() <= 2 * kSample) {
        const qreal width = metrics.horizontalAdvance(text);
        return {width, width / static_cast<qreal>(text.size())};
    }
    const qreal sample = metrics.horizontalAdvance(text.first(kSample)) +
                         metrics.horizontalAdvance(text.last(kSample));
    // The floor of one pixel keeps the later divisions finite where the sampled characters have no
    // width. A sample 3072 pixels wide gives 3072 / 512 = 6 pixels a character, so a line of a
    // million characters counts as 6,000,000 pixels.
    const qreal characterWidth = std::max<qreal>(1, sample / (2 * kSample));
    return {characterWidth * static_cast<qreal>(text.size()), characterWidth};
}

LongLinesLayout::Line LongLinesLayout::LineOf(const QTextBlock& block) const {
    const int number = block.blockNumber();
    return number >= 0 && number < lines_.size() ? lines_[number] : Line{};
}

qreal LongLinesLayout::LineHeight() const {
    return QFontMetricsF(document()->defaultFont()).height();
}

qreal LongLinesLayout::Margin() const {
    return document()->documentMargin();
}

QSizeF LongLinesLayout::documentSize() const {
    return {2 * Margin() + widest_, 2 * Margin() + document()->blockCount() * LineHeight()};
}

QRectF LongLinesLayout::frameBoundingRect(QTextFrame*) const {
    return {QPointF(0, 0), documentSize()};
}

QRectF LongLinesLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid())
        return {};
    // As wide as the whole document, however short the line, so that a block's rectangle also
    // covers the empty space to its right.
    return {0, Margin() + block.blockNumber() * LineHeight(), documentSize().width(), LineHeight()};
}

int LongLinesLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy) const {
    // Rounds down, not towards zero, so a point above the text gives a negative line; the clamp
    // then takes the first line, or the last for a point below the text.
    const auto line = static_cast<int>(std::floor((point.y() - Margin()) / LineHeight()));
    const QTextBlock block =
        document()->findBlockByNumber(std::clamp(line, 0, document()->blockCount() - 1));
    if (!block.isValid())
        return -1;
    // Rounds to the nearest gap between characters: with a margin of 4 and characters of 6 pixels,
    // x = 20 gives 16 / 6 = 2.67, hence column 3. A block's length counts its separator, so length
    // - 1 is the place after the last character.
    const auto column = std::lround((point.x() - Margin()) / LineOf(block).characterWidth);
    return block.position() + std::clamp<int>(static_cast<int>(column), 0, block.length() - 1);
}

// Measures everything again whatever the change was; a long line costs only its two samples. The
// signals come last, when documentSize already gives the new figures.
void LongLinesLayout::documentChanged(int, int, int) {
    lines_.clear();
    widest_ = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines_.append(Measure(block));
        widest_ = std::max(widest_, lines_.back().width);
    }
    emit documentSizeChanged(documentSize());
    emit update();
}

void LongLinesLayout::draw(QPainter* painter, const PaintContext& context) {
    const QSizeF size = documentSize();
    // Without a valid clip the whole document counts as in view, and each line is laid out in
    // full.
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), size);
    const qreal height = LineHeight();
    const auto firstLine = std::max(0, static_cast<int>((clip.top() - Margin()) / height));
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock block = document()->findBlockByNumber(firstLine); block.isValid();
         block = block.next()) {
        const qreal top = Margin() + block.blockNumber() * height;
        if (top > clip.bottom())
            break;
        const Line line = LineOf(block);
        const qreal width = line.characterWidth;
        const qsizetype length = block.length() - 1;
        // With a margin of 4, characters of 6 pixels and a clip from x = 600 to 1200, first is 99
        // - 8 = 91 and last is 199 + 8 = 207. The clamps keep both within the line and last no
        // smaller than first, so a line that ends left of the clip gives an empty slice.
        const qsizetype first = std::clamp<qsizetype>(
            static_cast<qsizetype>((clip.left() - Margin()) / width) - kOverhang, 0, length);
        const qsizetype last = std::clamp<qsizetype>(
            static_cast<qsizetype>((clip.right() - Margin()) / width) + kOverhang, first, length);
        QTextLayout layout(block.text().mid(first, last - first), document()->defaultFont(),
                           painter->device());
        layout.beginLayout();
        // The line is given no width, so the slice stays on it without wrapping.
        layout.createLine();
        layout.endLayout();
        QList<QTextLayout::FormatRange> selections;
        for (const Selection& selection : context.selections) {
            // Cuts the selection to the slice and counts it from the slice's start, as the layout
            // knows nothing of the rest. In a block at position 1000 with first = 91, a selection
            // from 1100 to 1150 becomes start 9, length 50.
            const qsizetype start =
                std::max<qsizetype>(selection.cursor.selectionStart(), block.position() + first);
            const qsizetype end =
                std::min<qsizetype>(selection.cursor.selectionEnd(), block.position() + last);
            if (end > start)
                selections.append({static_cast<int>(start - block.position() - first),
                                   static_cast<int>(end - start), selection.format});
        }
        layout.draw(painter, QPointF(Margin() + static_cast<qreal>(first) * width, top), selections,
                    clip);
    }
    painter->restore();
}

} // namespace app
