#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <exception>
#include <memory>

class QMessageBox;

namespace app {

// The application object: owns the title, shows the errors that escape the window's handlers
// and re-reads the regional settings when the desktop announces a locale change. It speaks
// French through Qt's own texts too, draws the keyboard focus visibly (TarvelleStyle) and
// closes its windows when the session asks it to end.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    // The executable's file name without its directory and from its first full stop on, every
    // character after the first in lower case.
    static QString TitleFromExecutable(const QString& path);
    const QString& Title() const { return title_; }

    // The error box for a message, built but not shown.
    std::unique_ptr<QMessageBox> BuildErrorBox(const QString& message) const;
    // The error box for an error caught at the edge of a handler, built but not shown: what
    // ShowException shows, and what the benchmark of a refused press times.
    std::unique_ptr<QMessageBox> BuildErrorBox(std::exception_ptr error) const;

    // Shows the error in a modal box; the event loop goes on when the user closes it. While the
    // box is open the program's other windows are disabled, and a further error is not shown:
    // one box at a time.
    void ShowException(std::exception_ptr error);

    // Whether an error box is open, during which no handler of the window may run.
    static bool ErrorBoxShown();

    // Hands an error caught at the edge of a handler to the application object.
    static void HandleException(std::exception_ptr error);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    QString title_;
    QTranslator qtTexts_;
    bool errorBoxShown_ = false;
};

} // namespace app
