#pragma once

#include <QString>
#include <optional>

// The data file named on the command line, as a file manager's "Open with"
// starts the program (`shulan %f`): the only argument, taken whole and
// unchanged, when it is not an option. Any other command line names no file.
//   shulan /home/u/data.txt         -> "/home/u/data.txt"
//   shulan data.txt                 -> "data.txt" (read from the current folder)
//   shulan                          -> nothing
//   shulan a.txt b.txt              -> nothing
//   shulan --help, shulan -         -> nothing (a file whose name begins with a
//                                      dash is named as ./-data)
//   shulan ""                       -> nothing
std::optional<QString> CommandLineFile(int argc, char* argv[]);
