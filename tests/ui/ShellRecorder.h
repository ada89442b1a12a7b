#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "Shell.h"

// Which of the shell's requests was made.
enum TShellRoute { srDocument, srAddress, srCalculator };

// One request as the shell received it.
struct TShellRequest {
    const QWidget* Owner;
    TShellRoute Route;
    QString File;  // empty for the calculator

    friend bool operator==(const TShellRequest&, const TShellRequest&) = default;
};

// A shell that writes requests down instead of handing them to the desktop, so
// that tests see exactly what was asked without starting any program.
class TShellRecorder final : public TShell {
  public:
    const QList<TShellRequest>& Requests() const { return requests_; }

    void OpenDocument(QWidget* owner, const QString& path) override {
        requests_.append({owner, srDocument, path});
    }
    void OpenAddress(QWidget* owner, const QString& address) override {
        requests_.append({owner, srAddress, address});
    }
    void StartCalculator(QWidget* owner) override { requests_.append({owner, srCalculator, {}}); }

  private:
    QList<TShellRequest> requests_;
};
