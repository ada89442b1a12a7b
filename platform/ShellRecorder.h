#pragma once

#include <QList>
#include <QString>

class QWidget;

// Which of the shell's "open" routes a request took.
enum TShellRoute { srDocument, srAddress, srProgram };

// One "open" request as the shell received it.
struct TShellRequest {
    const QWidget* Owner;
    TShellRoute Route;
    QString File;

    friend bool operator==(const TShellRequest&, const TShellRequest&) = default;
};

// While a recorder exists, shell requests are recorded here instead of being
// handed to the desktop, so that tests see exactly what was asked without
// starting any program. One recorder at a time.
class TShellRecorder {
  public:
    TShellRecorder();
    ~TShellRecorder();
    TShellRecorder(const TShellRecorder&) = delete;
    TShellRecorder& operator=(const TShellRecorder&) = delete;

    const QList<TShellRequest>& Requests() const { return requests_; }

    // The recorder in effect, or null when requests go to the desktop.
    static TShellRecorder* Active();
    void Record(const TShellRequest& request) { requests_.append(request); }

  private:
    QList<TShellRequest> requests_;
};
