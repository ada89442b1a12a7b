#include "ScreenReaderRoles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>

namespace {

// The marks the factory below looks for.
constexpr char kWindowRole[] = "shulanWindowRole";
constexpr char kReadOnlyText[] = "shulanReadOnlyText";

// A read-only edit box: its text, its selection, its cursor, but no editing.
class TReadOnlyTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TReadOnlyTextAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Box()->text();
        return QAccessibleWidget::text(t);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Box()->hasSelectedText()) return;
        *start = Box()->selectionStart();
        *end = Box()->selectionEnd();
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Box()->deselect(); }
    void setSelection(int, int start, int end) override { Box()->setSelection(start, end - start); }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return Box()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(Box()->text().size()); }
    // The place of a character as the box would show it unscrolled, on the
    // screen.
    QRect characterRect(int offset) const override {
        const QFontMetrics metrics(Box()->font());
        const QString text = Box()->text();
        const int left = metrics.horizontalAdvance(text.left(offset));
        const int width = metrics.horizontalAdvance(text.mid(offset, 1));
        const QRect inside = Box()->contentsRect();
        const QRect local(inside.left() + left, inside.top(), width, inside.height());
        return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Box()->mapFromGlobal(point) - Box()->contentsRect().topLeft();
        const QFontMetrics metrics(Box()->font());
        const QString text = Box()->text();
        for (int i = 0; i < text.size(); ++i) {
            if (metrics.horizontalAdvance(text.left(i + 1)) > local.x()) return i;
        }
        return -1;
    }
    void scrollToSubstring(int start, int) override { Box()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

  private:
    QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(kReadOnlyText).toBool()) {
        if (auto* box = qobject_cast<QLineEdit*>(widget)) return new TReadOnlyTextAccessible(box);
    }
    if (widget->property(kWindowRole).toBool() && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

void InstallFactoryOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace

void ExposeAsWindow(QWidget* window) {
    window->setProperty(kWindowRole, true);
    InstallFactoryOnce();
}

void ExposeAsReadOnlyText(QLineEdit* box) {
    box->setProperty(kReadOnlyText, true);
    InstallFactoryOnce();
}
