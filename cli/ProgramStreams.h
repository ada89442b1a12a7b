// The command line's arguments and its standard streams, as the system hands
// them over: the program itself holds UTF-8 texts and writes UTF-8 bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The arguments, argv[0] first, in UTF-8. On Windows they come from the wide
// command line, so a file name outside the ANSI code page arrives whole.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Sets the standard streams up before anything is written: on Windows they
// pass the bytes as they are, with LF line ends as on Linux.
void PrepareStreams();

// Writes `text` to `stream`: a Windows console is handed the characters (it
// would take UTF-8 bytes for its own code page), anything else the bytes.
void WriteText(std::FILE* stream, std::string_view text);
