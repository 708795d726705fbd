// A small form: an amount typed in a right-aligned edit, shown by a numeric label through the
// mask "0.00" in the user's locale. The program sets up nothing for the locale: the label reads
// the regional settings itself.
//
//     numtools_amount [VALUE] [--print]
//
// VALUE (1234.5 when not given) is the first amount. --print writes the label's text to the
// standard output once the form is shown, and quits.

#include <numtools/custom_str_edit.h>
#include <numtools/num_label.h>

#include <QApplication>
#include <QFormLayout>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const bool print = arguments.removeAll(QStringLiteral("--print")) > 0;
    const double value = arguments.isEmpty() ? 1234.5 : arguments.front().toDouble();

    QWidget form;
    form.setWindowTitle(QStringLiteral("Numtools"));
    auto* layout = new QFormLayout(&form);
    auto* input = new numtools::TCustomStrEdit(&form);
    input->setText(QString::number(value));
    auto* amount = new numtools::TNumLabel(&form);
    amount->setProperty("Mask", QStringLiteral("0.00"));
    amount->setProperty("Value", value);
    layout->addRow(QStringLiteral("Value:"), input);
    layout->addRow(QStringLiteral("Amount:"), amount);

    // The edit takes a number written with a full stop, as QString::toDouble reads it.
    QObject::connect(input, &QLineEdit::textEdited, amount, [amount](const QString& text) {
        bool ok = false;
        const double typed = text.toDouble(&ok);
        if (ok)
            amount->SetValue(typed);
    });

    form.show();
    if (print) {
        QTimer::singleShot(0, &form, [amount] {
            QTextStream(stdout) << amount->text() << '\n';
            QApplication::quit();
        });
    }
    return application.exec();
}
