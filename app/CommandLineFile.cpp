#include "CommandLineFile.h"

#include <QFile>
#include <QLineEdit>

#include "Form1.h"

std::optional<QString> CommandLineFile(int argc, char* argv[]) {
    if (argc != 2) return std::nullopt;
    const char* argument = argv[1];
    if (argument[0] == '\0' || argument[0] == '-') return std::nullopt;
    // The bytes of the local file-name encoding, as the file system gave them.
    return QFile::decodeName(argument);
}

void ShowCommandLineFile(TForm1& form, int argc, char* argv[]) {
    const std::optional<QString> path = CommandLineFile(argc, argv);
    if (!path) return;
    form.Edit1->setText(*path);
    form.Edit1->setCursorPosition(0);
}
