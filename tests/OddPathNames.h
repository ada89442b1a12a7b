#pragma once

#include <ostream>
#include <string>
#include <vector>

// File names that break naive quoting, splitting or decoding. A path is bytes
// and must reach the file it names unchanged.
struct OddPathName {
    const char* name;
    std::string fileName;
};

inline std::ostream& operator<<(std::ostream& out, const OddPathName& c) {
    return out << c.name;
}

inline const std::vector<OddPathName>& OddPathNames() {
    static const std::vector<OddPathName> names{
        {"Blanks", "my data  file.txt"},
        {"LeadingAndTrailingBlanks", " data.txt "},
        {"Quotes", "\"quoted\" and 'single'.txt"},
        {"LeadingDash", "-5"},
        {"LeadingDashes", "--hex"},
        {"NewlineAndTab", "two\nlines\tand tab"},
        {"ShellCharacters", "$HOME;`true`|&*?.txt"},
        {"Chinese", "\xe6\x95\xb0\xe6\x8d\xae.txt"},  // UTF-8
        {"NotUtf8", "\xff\xfe \xa3\xb1\xa1\xa1 \x80.txt"},
        {"Gb18030", "\xca\xfd\xbe\xdd.txt"},  // the same two characters in GB 18030
    };
    return names;
}
