// The data file that the command line names: the only argument, unless it is
// an option; every other command line names none.
#include <QtTest>
#include <optional>
#include <vector>

#include "CommandLineFile.h"

// Builds a C-style argument array from each row and compares what CommandLineFile makes of it with
// the expected optional. The declaration lets std::optional<QString> travel through a test data
// column, so that "no file" stays distinct from an empty name.
Q_DECLARE_METATYPE(std::optional<QString>)

class CommandLineFileTest : public QObject {
    Q_OBJECT

  private slots:
    void TheOnlyArgumentNamesTheFile_data();
    void TheOnlyArgumentNamesTheFile();
};

void CommandLineFileTest::TheOnlyArgumentNamesTheFile_data() {
    QTest::addColumn<QStringList>("arguments");  // after the program's name
    QTest::addColumn<std::optional<QString>>("file");
    const std::optional<QString> none;
    QTest::newRow("none") << QStringList{} << none;
    QTest::newRow("a file manager's path")
        << QStringList{"/home/u/data.txt"} << std::optional<QString>("/home/u/data.txt");
    QTest::newRow("a relative path, kept as given")
        << QStringList{"data.txt"} << std::optional<QString>("data.txt");
    QTest::newRow("blanks at both ends, kept")
        << QStringList{" my data.txt "} << std::optional<QString>(" my data.txt ");
    QTest::newRow("Chinese in UTF-8")
        << QStringList{"/home/u/数据.txt"} << std::optional<QString>("/home/u/数据.txt");
    // The first character decides: this one is a dot, so the argument is a path, although the
    // file's own name starts with a dash.
    QTest::newRow("a dash-led name behind ./")
        << QStringList{"./-5"} << std::optional<QString>("./-5");
    QTest::newRow("two paths") << QStringList{"a.txt", "b.txt"} << none;
    QTest::newRow("Qt's option with its value") << QStringList{"-platform", "xcb"} << none;
    QTest::newRow("an option alone") << QStringList{"--help"} << none;
    QTest::newRow("a dash alone") << QStringList{"-"} << none;
    QTest::newRow("an empty argument") << QStringList{""} << none;
}

void CommandLineFileTest::TheOnlyArgumentNamesTheFile() {
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<QString>, file);
    std::vector<QByteArray> bytes{"shulan"};
    for (const QString& argument : arguments) bytes.push_back(argument.toUtf8());
    std::vector<char*> argv;
    // argv only points into bytes, which therefore has to outlive the call.
    for (QByteArray& argument : bytes) argv.push_back(argument.data());
    // argv ends in a null pointer, as main's does; the count is taken from bytes and leaves it
    // out, so one argument gives 2.
    argv.push_back(nullptr);
    QCOMPARE(CommandLineFile(static_cast<int>(bytes.size()), argv.data()), file);
}

// No application object exists here: the function has to work from argc and argv alone.
QTEST_APPLESS_MAIN(CommandLineFileTest)
#include "CommandLineFileTest.moc"
