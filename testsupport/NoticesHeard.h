#pragma once

// What a screen reader speaks without the focus moving: the notifications
// that show on the windows. Qt tells screen readers of an object as it
// shows; on the offscreen platform Qt's accessibility is never active and
// tells nobody, so the notifications are caught here as they show and read
// through Qt's accessibility interface, as a screen reader would read them.
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>

#include <vector>

class NoticesHeard final : public QObject {
public:
    NoticesHeard() { QApplication::instance()->installEventFilter(this); }
    ~NoticesHeard() override { QApplication::instance()->removeEventFilter(this); }
    NoticesHeard(const NoticesHeard&) = delete;
    NoticesHeard& operator=(const NoticesHeard&) = delete;

    // Their names, in the order they showed.
    [[nodiscard]] const std::vector<QString>& heard() const { return heard_; }
    void clear() { heard_.clear(); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType())
            if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
                face != nullptr && face->role() == QAccessible::Notification)
                heard_.push_back(face->text(QAccessible::Name));
        return false;
    }

private:
    std::vector<QString> heard_;
};
