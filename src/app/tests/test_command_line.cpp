/*
 * Turns lists of strings into the argc and argv a real program receives, passes them with an
 * output stream to app::AnswerCommandLine and checks the status returned and the text written. An
 * empty status means the arguments asked for nothing and start-up goes on; 0 means an answer was
 * printed and 1 that printing it failed. The table of cases compares the first output line only,
 * while separate tests look at the whole usage text and the whole version text. A stream that
 * refuses every write stands in for a failing output.
 */
#include "app/command_line.h"

#include <QTest>

#include <optional>
#include <sstream>
#include <streambuf>
#include <vector>

Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Runs the real command-line handling on an argv built from `arguments`.
std::optional<int> Answer(const QStringList& arguments, std::ostream& out) {
    // These byte arrays own the characters that argv points to, so they are complete before the
    // first pointer is taken and live until the call returns.
    std::vector<QByteArray> storage;
    for (const QString& argument : arguments)
        storage.push_back(argument.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& argument : storage)
        argv.push_back(argument.constData());
    // As in main, a null pointer closes argv and is not counted in argc, which comes from storage.
    argv.push_back(nullptr);
    return app::AnswerCommandLine(static_cast<int>(storage.size()), argv.data(), out);
}

// Without a newline, find gives npos and substr keeps the whole text, so empty output yields an
// empty line.
QByteArray FirstLine(const std::string& text) {
    return QByteArray::fromStdString(text.substr(0, text.find('\n')));
}

// A stream whose every write fails, as on a full disk.
class FullDisk : public std::streambuf {
protected:
    // No buffer is ever set, so each character written arrives here, and the eof makes the ostream
    // set its badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

const QByteArray kUsage = "Usage : Tarvelle [OPTION]";
// The first operand must be a QByteArray: two plain character pointers cannot be added.
const QByteArray kVersion = QByteArray("Tarvelle ") + TARVELLE_EXPECTED_VERSION;

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<QByteArray>("firstLine");
        const std::optional<int> goesOn;
        QTest::newRow("none") << QStringList{"Tarvelle"} << goesOn << QByteArray();
        QTest::newRow("stray arguments")
            << QStringList{"Tarvelle", "appel.txt", "--verbose", "-x", "--"} << goesOn
            << QByteArray();
        QTest::newRow("Qt's own options")
            << QStringList{"Tarvelle", "-platform", "offscreen", "-style", "fusion", "-reverse"}
            << goesOn << QByteArray();
        // Only the exact spellings count: a value after an equals sign, a missing dash or a longer
        // word leaves the status empty.
        QTest::newRow("lookalikes")
            << QStringList{"Tarvelle", "--help=1", "-help", "--versions", "-version", "help"}
            << goesOn << QByteArray();
        QTest::newRow("--version")
            << QStringList{"Tarvelle", "--version"} << std::optional<int>(0) << kVersion;
        QTest::newRow("--help") << QStringList{"Tarvelle", "--help"} << std::optional<int>(0)
                                << kUsage;
        QTest::newRow("-h") << QStringList{"Tarvelle", "-h"} << std::optional<int>(0) << kUsage;
        QTest::newRow("after Qt's options")
            << QStringList{"Tarvelle", "-platform", "xcb", "appel.txt", "--version"}
            << std::optional<int>(0) << kVersion;
        QTest::newRow("first wins: version")
            << QStringList{"Tarvelle", "--version", "--help"} << std::optional<int>(0) << kVersion;
        QTest::newRow("first wins: help")
            << QStringList{"Tarvelle", "-h", "--version"} << std::optional<int>(0) << kUsage;
        // Only what follows the last slash is shown, so a full path gives the bare command.
        QTest::newRow("usage names the command typed")
            << QStringList{"/usr/bin/tarvelle", "--help"} << std::optional<int>(0)
            << QByteArray("Usage : tarvelle [OPTION]");
#ifdef _WIN32
        QTest::newRow("usage names the command typed in cmd.exe")
            << QStringList{"C:\\Program Files\\Tarvelle\\Tarvelle.exe", "--help"}
            << std::optional<int>(0) << QByteArray("Usage : Tarvelle.exe [OPTION]");
#endif
        // With an empty argv[0] the usage falls back on the program's own name.
        QTest::newRow("usage without a command name")
            << QStringList{"", "--help"} << std::optional<int>(0) << kUsage;
    }

    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<int>, status);
        QFETCH(QByteArray, firstLine);
        std::ostringstream out;
        // This call fills the stream, so it has to come before the check of the first line.
        QCOMPARE(Answer(arguments, out), status);
        QCOMPARE(FirstLine(out.str()), firstLine);
    }

    // The usage is for a terminal: French, every option it answers, 80 columns at most.
    void usage_lists_the_options() {
        std::ostringstream out;
        Answer({"Tarvelle", "--help"}, out);
        const QString usage = QString::fromStdString(out.str());
        // The trailing blank proves that the option ends there; the six blanks before --version
        // put it under --help.
        QVERIFY(usage.contains(QLatin1String("  -h, --help ")));
        QVERIFY(usage.contains(QLatin1String("      --version ")));
        QVERIFY(usage.contains(QStringLiteral("tout autre\nargument est ignoré")));
        QVERIFY(usage.endsWith(QLatin1Char('\n')));
        // The text is decoded first, so an accented letter counts as one column and not as two
        // bytes. The empty piece after the final newline passes too.
        for (const QString& line : usage.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    void version_is_one_line() {
        std::ostringstream out;
        Answer({"Tarvelle", "--version"}, out);
        // Comparing the whole output also rules out anything after the version line.
        QCOMPARE(QByteArray::fromStdString(out.str()), kVersion + '\n');
    }

    void write_failure_is_reported_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("--version") << "--version";
    }

    void write_failure_is_reported() {
        QFETCH(QString, option);
        FullDisk disk;
        std::ostream out(&disk);
        QCOMPARE(Answer({"Tarvelle", option}, out), std::optional<int>(1));
    }
};

// No application object is created, so the answers have to work without one.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
