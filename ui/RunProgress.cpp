#include "RunProgress.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "GroupWindow.h"
#include "ProgressRules.h"
#include "WindowTexts.h"

TRunProgress::TRunProgress(std::optional<std::uint64_t> fileSize, QWidget* owner)
    // On top, as its always-on-top owner is: in a lower layer the window
    // manager would raise the owner above it when the owner is clicked.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      Bar(new QProgressBar(this)),
      CancelButton(new QPushButton(QString::fromUtf8(kCancelCaption), this)),
      fileSize_(fileSize),
      ownerCloses_(owner) {
    setWindowTitle(QString::fromUtf8(kProgressTitle));
    setWindowModality(Qt::ApplicationModal);
    // Minimised, it would take the blocked main window with it, out of reach.
    StandBesideMainWindow(this);
    Bar->setMinimumWidth(200);
    Bar->setAccessibleName(QString::fromUtf8(kProgressBarName));
    if (fileSize_) {
        Bar->setRange(0, 100);
        Bar->setFormat(QStringLiteral("%p%"));
    } else {
        Bar->setRange(0, 0);  // busy
        Bar->setTextVisible(false);
    }
    CancelButton->setDefault(true);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Bar);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowBytesRead(0);
}

void TRunProgress::ShowBytesRead(std::uint64_t bytesRead) {
    if (!fileSize_) return;
    const int percent = PercentRead(bytesRead, *fileSize_);
    Bar->setValue(percent);
    Bar->setAccessibleDescription(Bar->text());
}
