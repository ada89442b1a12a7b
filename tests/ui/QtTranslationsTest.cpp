// Qt's own texts in the user's language: start-up loads Qt's translations for
// the locale, so the edit boxes' context menus and the open-file dialog speak
// German here, while the program's own question box keeps its Chinese buttons.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>

#include "BitBtn.h"
#include "Form1.h"
#include "MessageBoxes.h"
#include "ModalAnswerer.h"
#include "StartUp.h"

namespace {

// The first entry of a box's context menu, without its shortcut.
QString UndoEntry(QLineEdit* box) {
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    return menu->actions().first()->text().section(u'\t', 0, 0);
}

}  // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

  public:
    explicit QtTranslationsTest(char* programName) : programName_(programName) {}

  private slots:
    void StartUpSpeaksTheUsersLanguage();

  private:
    char* programName_;
};

void QtTranslationsTest::StartUpSpeaksTheUsersLanguage() {
    const QString german = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
    if (!QFile::exists(german)) QSKIP("Qt's German translation is not installed");

    QString undo, dialogTitle, openButton, lookIn, okButton, cancelButton;
    char* commandLine[] = {programName_, nullptr};
    const int status = RunProgram(1, commandLine, [&] {
        undo = UndoEntry(Form1->Edit1);
        {
            TModalAnswerer answerer([&](QWidget* window) {
                auto* dialog = qobject_cast<QFileDialog*>(window);
                if (dialog == nullptr) return;
                dialogTitle = dialog->windowTitle();
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                if (buttons && buttons->button(QDialogButtonBox::Open))
                    openButton = buttons->button(QDialogButtonBox::Open)->text();
                if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel")))
                    lookIn = label->text();
                dialog->reject();
            });
            Form1->BitBtn1Click(Form1->BitBtn1);
        }
        {
            TModalAnswerer answerer([&](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (box == nullptr) return;
                okButton = box->button(QMessageBox::Ok)->text();
                cancelButton = box->button(QMessageBox::Cancel)->text();
                box->button(QMessageBox::Cancel)->click();
            });
            AskOkCancel(Form1, QStringLiteral("数据格式错误"), QStringLiteral("?"));
        }
        // Closed from the event loop, which ends with it.
        QTimer::singleShot(0, Form1, &QWidget::close);
    });
    QCOMPARE(status, 0);
    QCOMPARE(undo, QString::fromUtf8("&Rückgängig"));
    QCOMPARE(dialogTitle, QString::fromUtf8("Öffnen"));
    QCOMPARE(openButton, QString::fromUtf8("&Öffnen"));
    QCOMPARE(lookIn, QStringLiteral("Suchen in:"));
    QCOMPARE(okButton, QStringLiteral("确定"));
    QCOMPARE(cancelButton, QStringLiteral("取消"));
}

int main(int, char* argv[]) {
    // The user's locale, as a German desktop session sets it, before start-up
    // reads it.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    QtTranslationsTest test(argv[0]);
    return QTest::qExec(&test);
}

#include "QtTranslationsTest.moc"
