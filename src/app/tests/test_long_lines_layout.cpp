#include "app/internal/long_lines_layout.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {

// A details view as the error box has one: read-only, without wrapping, in the given layout.
class Details {
public:
    explicit Details(const QString& text, bool ownLayout = true) {
        view_.setReadOnly(true);
        view_.setLineWrapMode(QTextEdit::NoWrap);
        view_.resize(300, 80);
        if (ownLayout)
            view_.document()->setDocumentLayout(new app::LongLinesLayout(view_.document()));
        view_.setPlainText(text);
        view_.show();
    }

    QTextEdit& View() { return view_; }

    QImage AtTheEnd() {
        view_.horizontalScrollBar()->setValue(view_.horizontalScrollBar()->maximum());
        return view_.viewport()->grab().toImage();
    }

private:
    QTextEdit view_;
};

} // namespace

class TestLongLinesLayout : public QObject {
    Q_OBJECT

private slots:
    // Every character stays in the document, and the end of a line of megabytes can be scrolled
    // to and is drawn: lines that differ only there look different there.
    void keepsAndShowsTheWholeLine() {
        const QString head(1 << 20, u'7');
        const QString text = head + QStringLiteral("FIN\ncourt");
        Details details(text);
        QCOMPARE(details.View().toPlainText(), text);
        Details other(head + QStringLiteral("ZZZ\ncourt"));
        QVERIFY(details.AtTheEnd() != other.AtTheEnd());
        Details blank(head + QStringLiteral("   \ncourt"));
        QVERIFY(details.AtTheEnd() != blank.AtTheEnd());
    }

    // Short lines are measured whole: they are as wide as Qt's own layout makes them, and a
    // click on a character lands on it.
    void shortLinesAsQtLaysThemOut() {
        const QString text = QStringLiteral("« 12:75 » n'est pas une heure correcte.\nligne");
        Details ours(text);
        Details qts(text, false);
        QCOMPARE(ours.View().document()->documentLayout()->documentSize().width(),
                 qts.View().document()->documentLayout()->documentSize().width());
        const QRectF second = ours.View().document()->documentLayout()->blockBoundingRect(
            ours.View().document()->lastBlock());
        const int at = ours.View().document()->documentLayout()->hitTest(
            second.topLeft() +
                QPointF(ours.View().document()->documentMargin() + 1, second.height() / 2),
            Qt::FuzzyHit);
        QCOMPARE(at, ours.View().document()->lastBlock().position());
    }
};

QTEST_MAIN(TestLongLinesLayout)
#include "test_long_lines_layout.moc"
