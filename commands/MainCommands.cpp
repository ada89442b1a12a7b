/*
 * Fixes the order of steps for the two commands, while the window supplies the dialogs, the
 * reading and the boxes. Execute empties the result boxes before it reads, so figures from an
 * earlier run cannot remain beside a cancelled or failed one.
 */
#include "MainCommands.h"

#include "WindowTexts.h"

void Browse(TCommandWindow& window) {
    window.ChooseDataFile();
    window.EmptyResultBoxes();
}

void Execute(TCommandWindow& window, char separator) {
    if (!window.DataFileExists()) window.ChooseDataFile();
    window.EmptyResultBoxes();
    // Asked again because the dialog may have been cancelled, leaving the name as it was.
    if (!window.DataFileExists()) return;

    const TRunOutcome outcome = window.RunOnDataFile();
    // Every kind of outcome by name, so that a new one cannot pass unseen.
    switch (outcome.Kind) {
        case roCancelled:
            return;
        case roDone:
            window.ShowResults(ResultTexts(outcome.Statistics, separator));
            return;
        case roReadFailed:
            window.ShowErrorBox(
                ReadFailureText(window.DataFileText(), window.SystemErrorText(outcome.ReadError)));
            return;
        case roBadDatum:
            if (window.AskOkCancel(std::string(kBadDatumCaption),
                                   BadDatumQuestion(outcome.BadPosition))) {
                window.OpenDataFile();
            }
            return;
    }
}
