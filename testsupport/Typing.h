#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types text into a widget as key presses, one character at a time, letters
// outside ASCII (ñ, á, ¿) included, which QTest::keyClicks refuses.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
