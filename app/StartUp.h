#pragma once

#include <functional>

// Runs the program: chooses the display backend and makes sure a display can be
// opened, reads the decimal separator in effect before any window exists,
// creates the application object with Qt's translations for the user's locale,
// the instructions window AboutBox (hidden) and the main window Form1, wires the
// settings-change notice to the separator, shows Form1 and runs the event loop
// until Form1 is closed. `argc` and `argv` are the command line as main
// received it: a data file named there fills the file box (CommandLineFile),
// and only the program's name, argv[0], is handed to Qt. An error escaping
// start-up is shown in the error box and ends the program.
// Returns the exit status: 0, or 1 when no display can be opened, after one line
// on standard error that says so and points to shulan-stats, or when
// SHULAN_KERNEL names no kernel this processor has, after the error box and a
// line on standard error that name the kernels it has.
//
// `whenShown`, when given, is called once Form1 is shown, just before the event
// loop starts: tests look at the running program through it, and close Form1
// to end it.
int RunProgram(int argc, char* argv[], const std::function<void()>& whenShown = {});
