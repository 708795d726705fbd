#include "app/application.h"

#include "app/disabled_windows.h"
#include "app/internal/accessible_read_only_edit.h"
#include "app/internal/long_lines_layout.h"
#ifdef Q_OS_WIN
#include "app/internal/settings_change_windows.h"
#endif
#include "app/internal/tarvelle_style.h"
#include "app/internal/termination_signal.h"
#include "rtl/exception.h"
#include "rtl/qt_locale.h"
// Compiled in: reading an image file at start-up would load Qt's image format plugins.
#include "resources/tarvelle.xpm"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace app {

namespace {

QString MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const rtl::Exception& e) {
        const std::string& message = e.Message();
        return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exception inconnue");
    }
}

// A message that does not end in punctuation sorting at or before the full stop gets one.
QString WithFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

// A megabyte in the box's label takes seconds to lay out and cannot be read: a message longer
// than kShownWhole UTF-16 units shows only its two ends, at most kShownEnd units each, cut at
// grapheme boundaries so that no character is split. The spaces around the ellipsis let each end
// wrap onto a line of its own.
constexpr qsizetype kShownWhole = 200;
constexpr qsizetype kShownEnd = 60;
// Details longer than this are laid out only where they are in view.
constexpr qsizetype kLaidOutWhole = 4096;

QString BothEnds(const QString& message) {
    // Boundaries are looked for in the ends alone, with kGraphemeContext units around each cut:
    // a finder over the whole message would first classify all of its megabytes.
    constexpr qsizetype kGraphemeContext = 256;
    const QStringView head =
        QStringView(message).first(std::min(message.size(), kShownEnd + kGraphemeContext));
    QTextBoundaryFinder headGraphemes(QTextBoundaryFinder::Grapheme, head);
    headGraphemes.setPosition(kShownEnd);
    if (!headGraphemes.isAtBoundary())
        headGraphemes.toPreviousBoundary();
    const qsizetype headEnd = headGraphemes.position();
    const qsizetype tailFrom =
        std::max<qsizetype>(0, message.size() - kShownEnd - kGraphemeContext);
    QTextBoundaryFinder tailGraphemes(QTextBoundaryFinder::Grapheme,
                                      QStringView(message).sliced(tailFrom));
    tailGraphemes.setPosition(message.size() - kShownEnd - tailFrom);
    if (!tailGraphemes.isAtBoundary())
        tailGraphemes.toNextBoundary();
    const qsizetype tailStart = tailFrom + tailGraphemes.position();
    return message.first(headEnd) + QStringLiteral(" \u2026 ") + message.sliced(tailStart);
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(TitleFromExecutable(applicationFilePath())) {
    setApplicationName(title_);
    setDesktopFileName(QStringLiteral("fr.tarvelle.tarvelle"));
    setWindowIcon(QIcon(QPixmap(tarvelle)));
    // The window is worded in French whatever the desktop's language, so Qt's own texts (the
    // edits' context menu, the error box's buttons) are French too; the regional settings still
    // follow the locale. Without Qt's translations installed they stay English.
    if (qtTexts_.load(QStringLiteral("qtbase_fr"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTexts_);
#ifdef Q_OS_WIN
    // Windows' own style paints the edits in the system theme whatever the palette, white on a
    // dark or high-contrast one; Fusion follows the palette, and keeps the layout of Linux.
    setStyle(new TarvelleStyle(QStringLiteral("fusion")));
#else
    setStyle(new TarvelleStyle(style()->name()));
#endif
    AccessibleReadOnlyEdit::Install();
    connect(new TerminationSignal(this), &TerminationSignal::Requested, this,
            &QApplication::closeAllWindows);
#ifdef Q_OS_WIN
    WatchWindowsSettingsChanges(this);
#endif
}

QString TApplication::TitleFromExecutable(const QString& path) {
    QString name = QFileInfo(path).fileName();
    const qsizetype fullStop = name.indexOf(QLatin1Char('.'));
    if (fullStop >= 0)
        name.truncate(fullStop);
    return name.left(1) + name.mid(1).toLower();
}

std::unique_ptr<QMessageBox> TApplication::BuildErrorBox(const QString& message) const {
    auto box = std::make_unique<QMessageBox>(activeWindow());
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(title_);
    box->setStandardButtons(QMessageBox::Ok);
    // The message carries what the user typed: it must never be read as markup.
    box->setTextFormat(Qt::PlainText);
    const QString fullMessage = WithFullStop(message);
    if (fullMessage.size() <= kShownWhole) {
        box->setText(fullMessage);
        return box;
    }
    box->setText(BothEnds(fullMessage));
    // The whole message stays behind "Montrer les détails...". Qt wraps one long line in time that
    // grows with the square of its length, a minute for a megabyte, so the details keep it on
    // one line. Past kLaidOutWhole units they are not even laid out ahead (LongLinesLayout):
    // that alone takes Qt a quarter of a second per megabyte, before the box can show.
    // The text goes into the document directly: set through the view, it would also have the
    // view find its cursor, for which Qt classifies every character of the first line.
    const bool veryLong = fullMessage.size() > kLaidOutWhole;
    box->setDetailedText(veryLong ? QStringLiteral(" ") : fullMessage);
    for (QTextEdit* details : box->findChildren<QTextEdit*>()) {
        details->setLineWrapMode(QTextEdit::NoWrap);
        if (veryLong) {
            QTextDocument* document = details->document();
            document->setDocumentLayout(new LongLinesLayout(document));
            document->setPlainText(fullMessage);
        }
    }
    return box;
}

std::unique_ptr<QMessageBox> TApplication::BuildErrorBox(std::exception_ptr error) const {
    return BuildErrorBox(MessageOf(error));
}

void TApplication::ShowException(std::exception_ptr error) {
    // An error raised while a box is open could only come from something that got past the
    // stopped window; a box stacked on the first would leave the user more to close, and each
    // one a nested event loop.
    if (errorBoxShown_)
        return;
    const std::unique_ptr<QMessageBox> box = BuildErrorBox(error);
    const QScopedValueRollback shown(errorBoxShown_, true);
    const app::DisabledWindows stopped(box.get());
    box->exec();
}

bool TApplication::ErrorBoxShown() {
    const auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    return application && application->errorBoxShown_;
}

void TApplication::HandleException(std::exception_ptr error) {
    if (auto* application = qobject_cast<TApplication*>(QCoreApplication::instance()))
        application->ShowException(error);
    else
        qCritical("%s", qUtf8Printable(MessageOf(error)));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        rtl::ReadRegionalSettings();
    return QApplication::event(event);
}

} // namespace app
