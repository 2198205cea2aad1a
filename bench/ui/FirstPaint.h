#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

// Ends the event loop once the watched window has painted for the first
// time, writing one byte to standard output at that moment: installed on the
// application, it sees every widget's paint event.
class FirstPaint final : public QObject {
public:
    QWidget* window = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Paint && window != nullptr && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window) {
            done_ = true;
            // After this paint has been handled: tell the benchmark, then end.
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                (void)!write(1, "p", 1);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool done_ = false;
};
