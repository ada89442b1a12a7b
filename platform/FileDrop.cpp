#include "FileDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

bool CarriesLocalFile(const QMimeData* data) {
    if (data == nullptr) return false;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return true;
    }
    return false;
}

// The path is only read, so the drag must let it be copied: a source that
// offers nothing but a move may delete the original once the drop is taken.
bool OffersCopy(const QDropEvent& drag) {
    return drag.possibleActions().testFlag(Qt::CopyAction);
}

// Answers the drag-enter and drag-move steps that precede a drop, which the
// window itself never sees, so that only drops of local files reach it.
class TFileDragFilter final : public QObject {
  public:
    static constexpr char kName[] = "TFileDragFilter";
    explicit TFileDragFilter(QObject* parent) : QObject(parent) {
        setObjectName(QString::fromLatin1(kName));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (OffersCopy(*drag) && CarriesLocalFile(drag->mimeData())) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void DragAcceptFiles(QWidget* window, bool accept) {
    QObject* filter = window->findChild<QObject*>(QString::fromLatin1(TFileDragFilter::kName),
                                                  Qt::FindDirectChildrenOnly);
    if (accept && filter == nullptr) {
        window->installEventFilter(new TFileDragFilter(window));
    } else if (!accept && filter != nullptr) {
        delete filter;
    }
    // Files dropped anywhere on the window go to the window itself, also over
    // its boxes: an edit box would otherwise take the drop as text of its own.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isWindow()) child->setAcceptDrops(false);
    }
    window->setAcceptDrops(accept);
}

std::optional<QString> DragQueryFirstFile(const QDropEvent& drop) {
    if (!OffersCopy(drop) || drop.mimeData() == nullptr) return std::nullopt;
    for (const QUrl& url : drop.mimeData()->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return std::nullopt;
}

void DragFinish(QDropEvent& drop, bool taken) {
    if (taken) {
        // The path is only read: answered as a copy, so that no source deletes
        // the original, as some do after a move.
        drop.setDropAction(Qt::CopyAction);
        drop.accept();
    } else {
        drop.ignore();
    }
}
