#include "StartUp.h"

// The command line is ignored: only the program's name goes on to start-up.
int main(int, char* argv[]) {
    return RunProgram(argv[0]);
}
