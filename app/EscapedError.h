#pragma once

// Shows the exception being handled in the error box, under the application's
// title: a std::exception with its message, anything else with an empty one.
// The box belongs to the active window, or to Form1 when no window of the
// program is active.
// Call only from inside a catch block.
void ShowEscapedError();
