#include "EscapedError.h"

#include <QString>
#include <exception>

#include "ApplicationTitle.h"
#include "MessageBoxes.h"

void ShowEscapedError() {
    try {
        throw;
    } catch (const std::exception& error) {
        ShowErrorBox(ApplicationTitle(), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowErrorBox(ApplicationTitle(), QString());
    }
}
