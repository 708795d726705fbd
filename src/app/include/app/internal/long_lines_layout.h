#pragma once

#include <QAbstractTextDocumentLayout>
#include <QList>

namespace app {

// The layout of a plain text of very long lines, for the error box's details, where a message
// can carry megabytes typed or pasted into an edit: Qt's own layout lays a line out whole when the
// text is set, seconds for ten megabytes, before the box can show. This one lays nothing out
// ahead: a paint lays out and draws only the characters in view. Each character of a line counts as
// the average advance of a sample of the line (its first and last characters), and the line's end
// is drawn where that puts it, so that it can always be scrolled to. One block is one line; nothing
// wraps.
class LongLinesLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT

public:
    explicit LongLinesLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // The width of each line: measured when it is short, estimated from a sample when long.
    struct Line {
        qreal width = 0;
        qreal characterWidth = 0;
    };

    Line Measure(const QTextBlock& block) const;
    Line LineOf(const QTextBlock& block) const;
    qreal LineHeight() const;
    qreal Margin() const;

    QList<Line> lines_;
    qreal widest_ = 0;
};

} // namespace app
