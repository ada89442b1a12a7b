#include "CommandLineFile.h"

#include <QFile>

std::optional<QString> CommandLineFile(int argc, char* argv[]) {
    if (argc != 2) return std::nullopt;
    const char* argument = argv[1];
    if (argument[0] == '\0' || argument[0] == '-') return std::nullopt;
    // The bytes of the local file-name encoding, as the file system gave them.
    return QFile::decodeName(argument);
}
