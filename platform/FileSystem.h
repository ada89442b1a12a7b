#pragma once

#include <QString>
#include <string>

// A path as the file system takes it: the bytes of the local file-name
// encoding, unchanged (no trimming, no unquoting). A relative path is resolved
// against the current directory by whoever opens it.
std::string LocalPath(const QString& path);

// True when `path` names an existing entry that is not a directory (a symbolic
// link counts as what it points to). Opens nothing.
//   ""             -> false
//   "/etc/passwd"  -> true
//   "/etc"         -> false
//   " /etc/passwd" -> false (the blank is part of the name)
bool FileExists(const QString& path);
