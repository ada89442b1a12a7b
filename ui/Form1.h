#pragma once

#include <QWidget>
#include <cstdint>

class QCloseEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class TBitBtn;
class TOpenDialog;
struct TStatistics;

// What happens to a window when it closes.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The main window: the file box Edit1, the result boxes Edit2 (total), Edit3
// (mean), Edit4 (count), Edit5 (maximum) and Edit6 (minimum), their labels, and
// the buttons Browse, Execute, Calculator, Instructions and Close. Fixed size,
// always on top, a target for dropped files. What the user sees lives in the
// controls; the window keeps nothing else.
class TForm1 final : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);

    QLineEdit* const Edit1;
    QLineEdit* const Edit2;
    TOpenDialog* const OpenDialog1;
    QLineEdit* const Edit3;
    QLabel* const Label1;
    QLabel* const Label2;
    QLabel* const Label3;
    QLineEdit* const Edit4;
    QLabel* const Label4;
    QLabel* const Label5;
    QLineEdit* const Edit5;
    QLabel* const Label6;
    QLineEdit* const Edit6;
    TBitBtn* const BitBtn1;
    TBitBtn* const BitBtn2;
    TBitBtn* const BitBtn3;
    TBitBtn* const BitBtn4;
    TBitBtn* const BitBtn5;

    void FormCreate(QObject* sender);
    void FormClose(QObject* sender, TCloseAction& action);
    void BitBtn1Click(QObject* sender);
    void BitBtn2Click(QObject* sender);
    void BitBtn3Click(QObject* sender);
    void BitBtn4Click(QObject* sender);
    void BitBtn5Click(QObject* sender);
    void WMDropFiles(QDropEvent& message);

  protected:
    // The window's own event dispatch: a drop goes to WMDropFiles, everything
    // else to the inherited dispatch.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void EmptyResultBoxes();
    void ShowStatistics(const TStatistics& statistics);
    bool AskToViewBadFile(std::int64_t badPosition);
};

// The main window, created at start-up and living as long as the program.
extern TForm1* Form1;
