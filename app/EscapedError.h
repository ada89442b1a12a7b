#pragma once

// Shows the exception being handled in the error box, under the application's
// title: a std::exception with its message, anything else with an empty one.
// Call only from inside a catch block.
void ShowEscapedError();
