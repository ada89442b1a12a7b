// Execute run many times in one process, as a user working through a day of
// files would: good, bad and missing files mixed, the question box and the
// open-file dialog answered each time. Nothing may pile up: no file stays
// open, and the process's memory levels off.
#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>

#include "BitBtn.h"
#include "Form1.h"
#include "TestFiles.h"
#include "WiredWindows.h"
#include "support/TempDir.h"

namespace {

constexpr int kRuns = 10000;
constexpr int kWarmUpRuns = 300;
// Allowed growth of resident memory between the warm-up and the end: far
// below what a leak of even a few bytes a run would need, above what the
// allocator's own slack may add.
constexpr long kAllowedGrowthKiB = 2048;

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The offscreen platform warns on every dialog that it cannot pass size hints
// on; thousands of those would drown the test's own messages.
QtMessageHandler previousHandler = nullptr;
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    previousHandler(type, context, message);
}

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

}  // namespace

class ExecuteSoakTest : public QObject {
    Q_OBJECT

  private slots:
    void ExecuteLeaksNeitherFilesNorMemory();

  private:
    void Execute(TForm1& form, const QString& path);

    QTimer answerer_;
    int answered_ = 0;
};

void ExecuteSoakTest::Execute(TForm1& form, const QString& path) {
    form.Edit1->setText(path);
    form.BitBtn2->click();
}

void ExecuteSoakTest::ExecuteLeaksNeitherFilesNorMemory() {
    previousHandler = qInstallMessageHandler(DropSizeHintWarnings);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString good = WriteTestFile(dir, QStringLiteral("good.txt"), "3 -1\n2 12.5e1\n");
    const QString bad = WriteTestFile(dir, QStringLiteral("bad.txt"), "1 2 3 x\n");
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));

    TWiredWindows windows;
    TForm1& form = *windows.Form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Cancels whatever modal window a command opens (the question box for the
    // bad file, the open-file dialog for the missing one) as soon as the
    // command's own event loop runs.
    connect(&answerer_, &QTimer::timeout, this, [this] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            modal->reject();
            ++answered_;
        }
    });
    answerer_.start(0);

    // Mostly good and bad files, with a missing one every twentieth run: each
    // of those builds a whole open-file dialog, by far the slowest step.
    enum TKind { kGood, kBad, kMissing };
    auto kindOfRun = [](int i) {
        if (i % 20 == 19) return kMissing;
        return i % 3 == 0 ? kBad : kGood;
    };
    const QString files[] = {good, bad, missing};
    qint64 elapsedNs[3] = {};
    int counts[3] = {};
    auto runs = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const TKind kind = kindOfRun(i);
            QElapsedTimer clock;
            clock.start();
            Execute(form, files[kind]);
            elapsedNs[kind] += clock.nsecsElapsed();
            ++counts[kind];
            QCOMPARE(form.Edit4->text(), kind == kGood ? QStringLiteral("4") : QString());
        }
        QCoreApplication::processEvents();
    };

    runs(kWarmUpRuns);
    const int descriptorsBefore = OpenDescriptorCount();
    const long residentBefore = ResidentKiB();
    const int askedBefore = counts[kBad] + counts[kMissing];
    answered_ = 0;
    runs(kRuns);
    QCOMPARE(answered_, counts[kBad] + counts[kMissing] - askedBefore);
    QCOMPARE(OpenDescriptorCount(), descriptorsBefore);
    const long growth = ResidentKiB() - residentBefore;
    qInfo("ms per run: good %.2f, bad %.2f, missing %.2f", elapsedNs[kGood] / 1e6 / counts[kGood],
          elapsedNs[kBad] / 1e6 / counts[kBad], elapsedNs[kMissing] / 1e6 / counts[kMissing]);
    qInfo("resident memory: %ld KiB after warm-up, grew by %ld KiB over %d runs", residentBefore,
          growth, kRuns);
    // AddressSanitizer keeps freed memory in quarantine, so resident memory
    // grows there by design; its leak checker covers that build instead.
    if (!UnderAddressSanitizer())
        QVERIFY2(growth < kAllowedGrowthKiB, qPrintable(QString::number(growth)));
}

QTEST_MAIN(ExecuteSoakTest)
#include "ExecuteSoakTest.moc"
