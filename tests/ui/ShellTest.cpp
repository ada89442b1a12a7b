// The real shell requests, with stand-ins for xdg-open and a calculator on the
// PATH that write down what they were handed, and the boxes that tell of a
// program that cannot be started.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

#include "DesktopShell.h"
#include "ModalAnswerer.h"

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
    void WhatCannotStartIsNamedInABox_data();
    void WhatCannotStartIsNamedInABox();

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
    TModalAnswerer answerer(TModalAnswerer::PressOk());
    shell_.OpenAddress(nullptr, QStringLiteral("no address"));
    QVERIFY(answerer.Answered());
    QCOMPARE(answerer.Text, QString::fromUtf8("无法打开“no address”：这不是网址。"));
    // Nothing was started, so nothing can appear: give a started program time
    // to show itself all the same.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(calculatorLog_));
    QVERIFY(!QFile::exists(openLog_));
}

void ShellTest::WhatCannotStartIsNamedInABox_data() {
    // What is on the PATH: nothing at all, or a first calculator whose
    // interpreter is missing, so that it is found but cannot start.
    QTest::addColumn<bool>("brokenCalculator");
    QTest::addColumn<int>("request");  // 0 document, 1 address, 2 calculator
    QTest::addColumn<QString>("text");
    const QString everyCalculator = TDesktopShell::kCalculators.join(u'、');
    QTest::newRow("document, no xdg-open")
        << false << 0 << QString::fromUtf8("无法打开“data 1.txt”：找不到 xdg-open。");
    QTest::newRow("address, no xdg-open")
        << false << 1
        << QString::fromUtf8("无法打开“mailto:author@example.com”：找不到 xdg-open。");
    QTest::newRow("no calculator")
        << false << 2
        << QString::fromUtf8("找不到计算器。已在 PATH 中查找：%1。").arg(everyCalculator);
    QTest::newRow("a calculator that cannot start") << true << 2 << QString();
}

void ShellTest::WhatCannotStartIsNamedInABox() {
    QFETCH(bool, brokenCalculator);
    QFETCH(int, request);
    QFETCH(QString, text);
    QTemporaryDir emptyBin;
    QVERIFY(emptyBin.isValid());
    const QString broken = emptyBin.filePath(TDesktopShell::kCalculators.first());
    if (brokenCalculator) {
        QFile script(broken);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/no/such/interpreter\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        // The system's reason for the missing interpreter, on its own line.
        text = QString::fromUtf8("无法启动计算器 %1。\n%2").arg(broken, qt_error_string(ENOENT));
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyBin.path().toUtf8());
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("数览"));
    owner.show();

    TModalAnswerer answerer(TModalAnswerer::PressOk());
    if (request == 0) shell_.OpenDocument(&owner, QStringLiteral("data 1.txt"));
    if (request == 1) shell_.OpenAddress(&owner, QStringLiteral("mailto:author@example.com"));
    if (request == 2) shell_.StartCalculator(&owner);
    qputenv("PATH", path);

    QVERIFY(answerer.Answered());
    QCOMPARE(answerer.Text, text);
    QCOMPARE(answerer.Title, owner.windowTitle());
    QCOMPARE(answerer.IconKind, int(QMessageBox::Critical));
    QCOMPARE(answerer.OkCaption, QString::fromUtf8("确定"));
}

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
