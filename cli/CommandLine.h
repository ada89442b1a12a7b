#pragma once

#include <string>
#include <vector>

// What shulan-stats is asked to do:
//   shulan-stats [OPTION]... [FILE]...
// Options may stand before, between or after the files, as GNU programs take
// them, whatever POSIXLY_CORRECT says; "--" ends them, so every argument
// after it is a file ("-data" too). No FILE reads standard input, and so does
// each "-". --help and --version act where they stand: what comes after them
// is not looked at.
//   {"--format=json", "a.txt", "-"}     -> json, files a.txt and standard input
//   {"a.txt", "--hex"}                  -> plain in hexadecimal, file a.txt
//   {"--", "--hex"}                     -> the file named --hex
//   {"--check", "a.txt"}                -> every bad datum of a.txt listed
//   {"--format=xml"}                    -> Problem "unknown format 'xml' ..."
// The other problems are worded as GNU getopt words them, an argument's bytes
// that are not printable ASCII shown as \xHH (VisibleBytes):
//   {"--hex=1"}  -> "option '--hex' doesn't allow an argument"
//   {"--he"}     -> "option '--he' is ambiguous; possibilities: '--help' '--hex'"
//   {"--form"}   -> "option '--format' requires an argument"
//   {"--sum"}    -> "unrecognized option '--sum'"
//   {"-q"}       -> "invalid option -- 'q'"
enum class TFormat { Plain, Tsv, Json };

struct TCommandLine {
    enum class TAction { Run, Help, Version, Wrong };
    TAction Action = TAction::Run;
    TFormat Format = TFormat::Plain;
    bool Hex = false;
    bool Check = false;              // list the bad data instead of writing results
    std::vector<std::string> Files;  // in the order given; "-" for standard input
    std::string Problem;             // for Wrong: one line saying what is wrong
};

TCommandLine ReadCommandLine(int argc, char** argv);

// The usage line and every option, and the exit statuses, as --help prints
// them.
extern const char* const kHelpText;
