#include "numtools/qt_locale.h"

#include "core/internal/thousand_separator.h"

#include <QLocale>
#include <QString>

namespace numtools {
namespace {

char SingleByteOr(const QString& text, char fallBack) {
    const QByteArray bytes = text.toUtf8();
    return bytes.size() == 1 ? bytes.front() : fallBack;
}

std::string TextOr(const QString& text, const char* fallBack) {
    return text.isEmpty() ? std::string(fallBack) : text.toStdString();
}

// The separator between the hour and the minute fields of the short time format, quotes and
// blanks around it removed ("HH:mm" gives ':', "HH 'h' mm" gives 'h').
QString TimeSeparatorOf(const QString& format) {
    const qsizetype hour = format.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (hour < 0)
        return {};
    qsizetype start = hour;
    while (start < format.size() && format[start].toLower() == QLatin1Char('h'))
        ++start;
    const qsizetype minute = format.indexOf(QLatin1Char('m'), start);
    if (minute < 0)
        return {};
    QString separator = format.mid(start, minute - start);
    separator.remove(QLatin1Char('\''));
    return separator.trimmed();
}

// The locale's currency symbol, or its ISO 4217 code where it has none: Qt 6.8 gives Swiss
// locales no symbol (Qt 6.4 only some of them), and an amount in francs must still read as one.
std::string CurrencyOf(const QLocale& locale) {
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    return (symbol.isEmpty() ? locale.currencySymbol(QLocale::CurrencyIsoCode) : symbol)
        .toStdString();
}

} // namespace

rtl::RegionalSettings SettingsFromLocale(const QLocale& locale) {
    const rtl::RegionalSettings defaults;
    rtl::RegionalSettings settings;
    settings.decimalSeparator = SingleByteOr(locale.decimalPoint(), defaults.decimalSeparator);
    settings.thousandSeparator = rtl::detail::ThousandSeparatorOf(
        locale.groupSeparator().toStdString(), settings.decimalSeparator);
    settings.currencyString = CurrencyOf(locale);
    settings.timeSeparator = SingleByteOr(TimeSeparatorOf(locale.timeFormat(QLocale::ShortFormat)),
                                          defaults.timeSeparator);
    settings.timeAmString = TextOr(locale.amText(), "am");
    settings.timePmString = TextOr(locale.pmText(), "pm");
    return settings;
}

void ReadRegionalSettings() {
    rtl::SetCurrentRegionalSettings(SettingsFromLocale(QLocale::system()));
}

} // namespace numtools
