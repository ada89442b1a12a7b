#pragma once

#include <memory>

#include "Form1.h"
#include "SeparatorInEffect.h"
#include "ShellRecorder.h"
#include "Uabout.h"

// The two windows wired as start-up wires them, with a shell that records its
// requests and a separator in effect read from the environment. Form1 owns the
// instructions window; deleting the wiring deletes both.
struct TWiredWindows {
    TWiredWindows() : About(new TAboutBox(Shell)), Form(new TForm1(*About, Separator, Shell)) {
        Separator.Reread();
        Form->setAttribute(Qt::WA_QuitOnClose, false);
    }
    ~TWiredWindows() { delete Form; }
    TWiredWindows(const TWiredWindows&) = delete;
    TWiredWindows& operator=(const TWiredWindows&) = delete;

    TShellRecorder Shell;
    TSeparatorInEffect Separator;
    TAboutBox* const About;
    TForm1* const Form;
};
