#include "StartUp.h"

// A data file named as the only argument fills the file box; Qt sees none of
// the command line.
int main(int argc, char* argv[]) {
    return RunProgram(argc, argv);
}
