// The real shell requests, with stand-ins for xdg-open and a calculator on the
// PATH that write down what they were handed.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "DesktopShell.h"

namespace {

// A stand-in program that writes its arguments, one a line, to `log`.
void WriteStandIn(const QString& path, const QString& log) {
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\nmv '%1.part' '%1'\n")
                     .arg(log)
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QStringList LogLines(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void DocumentsGoAsAbsoluteFileUrls_data();
    void DocumentsGoAsAbsoluteFileUrls();
    void AddressesGoAsTheyAre();
    void TheCalculatorIsTheFirstFound();
    void ATextWithoutASchemeStartsNothing();

  private:
    QTemporaryDir bin_;
    QTemporaryDir work_;
    QString openLog_;
    QString calculatorLog_;
    TDesktopShell shell_;
};

void ShellTest::initTestCase() {
    QVERIFY(bin_.isValid() && work_.isValid());
    openLog_ = bin_.filePath(QStringLiteral("xdg-open.log"));
    calculatorLog_ = bin_.filePath(QStringLiteral("calculator.log"));
    WriteStandIn(bin_.filePath(QStringLiteral("xdg-open")), openLog_);
    // The first calculator looked for, and the last, which must not start.
    WriteStandIn(bin_.filePath(TDesktopShell::kCalculators.first()), calculatorLog_);
    WriteStandIn(bin_.filePath(TDesktopShell::kCalculators.last()),
                 calculatorLog_ + QStringLiteral(".last"));
    // Only the stand-ins and the shell's own tools are found.
    qputenv("PATH", (bin_.path() + QStringLiteral(":/usr/bin:/bin")).toUtf8());
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    QVERIFY(QDir::setCurrent(work_.path()));
}

void ShellTest::DocumentsGoAsAbsoluteFileUrls_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("absolute");
    const QDir cwd(work_.path());
    for (const QString& relative :
         {QStringLiteral("data 1.txt"), QStringLiteral("--help"), QStringLiteral("-"),
          QString::fromUtf8("数据;$(rm x)`y` \"z\" 'w'.txt")}) {
        QTest::newRow(qPrintable(QStringLiteral("relative ") + relative))
            << relative << cwd.absoluteFilePath(relative);
    }
    QTest::newRow("absolute") << QStringLiteral("/tmp/a b.txt") << QStringLiteral("/tmp/a b.txt");
}

void ShellTest::DocumentsGoAsAbsoluteFileUrls() {
    QFETCH(QString, path);
    QFETCH(QString, absolute);
    QFile::remove(openLog_);
    shell_.OpenDocument(nullptr, path);
    QTRY_VERIFY(QFile::exists(openLog_));
    // One argument, a file URL that names the absolute path: nothing that a
    // handler could take as an option, and no blank that could split it.
    const QStringList handed = LogLines(openLog_);
    QCOMPARE(handed.size(), 1);
    QVERIFY2(handed.first().startsWith(QStringLiteral("file:///")), qPrintable(handed.first()));
    QVERIFY(!handed.first().contains(u' '));
    QCOMPARE(QUrl::fromEncoded(handed.first().toUtf8()).toLocalFile(), absolute);
}

void ShellTest::AddressesGoAsTheyAre() {
    for (const QString& address :
         {QStringLiteral("mailto:author@example.com"), QStringLiteral("http://www.example.com/")}) {
        QFile::remove(openLog_);
        shell_.OpenAddress(nullptr, address);
        QTRY_VERIFY(QFile::exists(openLog_));
        QCOMPARE(LogLines(openLog_), QStringList{address});
    }
}

void ShellTest::TheCalculatorIsTheFirstFound() {
    QFile::remove(calculatorLog_);
    shell_.StartCalculator(nullptr);
    QTRY_VERIFY(QFile::exists(calculatorLog_));
    QCOMPARE(LogLines(calculatorLog_), QStringList());
    QVERIFY(!QFile::exists(calculatorLog_ + QStringLiteral(".last")));
}

void ShellTest::ATextWithoutASchemeStartsNothing() {
    QFile::remove(calculatorLog_);
    QFile::remove(openLog_);
    shell_.OpenAddress(nullptr, QStringLiteral("no address"));
    // Nothing was started, so nothing can appear: give a started program time
    // to show itself all the same.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(calculatorLog_));
    QVERIFY(!QFile::exists(openLog_));
}

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
