/*
 * Rethrows the exception in flight to sort it by type; with none being handled, the bare throw
 * would call std::terminate.
 */
#include "EscapedError.h"

#include <QString>
#include <exception>

#include "ApplicationTitle.h"
#include "Form1.h"
#include "MessageBoxes.h"

void ShowEscapedError() {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowErrorBox(Form1, ApplicationTitle(), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowErrorBox(Form1, ApplicationTitle(), QString());
    }
}
