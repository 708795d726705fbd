#include "application.h"

#include "exception.h"
#include "regional_settings.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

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

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(TitleFromExecutable(applicationFilePath())) {
    setApplicationName(title_);
    setWindowIcon(QIcon(QStringLiteral(":/tarvelle/tarvelle.xpm")));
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
    box->setText(WithFullStop(message));
    return box;
}

void TApplication::ShowException(std::exception_ptr error) {
    BuildErrorBox(MessageOf(error))->exec();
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
