/*
 * Encodes Qt paths for system calls; any `stat` failure, even a denied folder, means false.
 */
#include "FileSystem.h"

#include <sys/stat.h>

#include <QFile>

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

bool FileExists(const QString& path) {
    struct stat status {};
    return ::stat(LocalPath(path).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}
