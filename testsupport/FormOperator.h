#pragma once

// What an operator does to any form of the platform, as real events (keys,
// clicks, typing, grid cells, mouse releases), and what the form then shows
// and tells a screen reader. Knows no window of the program.
#include "platform/Platform.h"
#include "testsupport/NoticesHeard.h"
#include "testsupport/Typing.h"

#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

// A key pressed and released as the operator does: to the window, whose
// control with the focus (or whose shortcut) takes it.
inline void press(TForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(form.window()->windowHandle(), key, modifiers);
}

inline void click(TButton* button)
{
    QTest::mouseClick(button->widget(), Qt::LeftButton);
}

// The ways an operator presses a button: the mouse, or Return or keypad
// Enter once it has the focus. Each must do exactly what the others do.
struct ButtonPress {
    const char* name;
    std::function<void(TForm&, TButton*)> press;
};

inline std::vector<ButtonPress> buttonPresses()
{
    const auto byKey = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [=](TForm& form, TButton* button) {
            button->widget()->setFocus(Qt::TabFocusReason);
            press(form, key, modifiers);
        };
    };
    return {
        {"mouse", [](TForm&, TButton* button) { click(button); }},
        {"Return", byKey(Qt::Key_Return, Qt::NoModifier)},
        {"keypad Enter", byKey(Qt::Key_Enter, Qt::KeypadModifier)},
    };
}

// What a screen reader hears, without the focus moving, while the operator
// presses the button with Space, the focus on it.
inline std::vector<QString> heardPressing(TForm& form, TButton* button)
{
    button->widget()->setFocus();
    const NoticesHeard notices;
    press(form, Qt::Key_Space);
    return notices.heard();
}

// Replaces what the edit holds by typing, one key at a time.
inline void type(TEdit* edit, const std::string& text)
{
    static_cast<QLineEdit*>(edit->widget())->clear();
    typeText(edit->widget(), QString::fromStdString(text));
}

inline QTableWidget* table(TStringGrid* grid)
{
    return static_cast<QTableWidget*>(grid->widget());
}

// The middle of a data cell (row 1 and down) in the grid's viewport, as it
// stands now.
inline QPoint cellCentre(TStringGrid* grid, int col, int row)
{
    QTableWidget* t = table(grid);
    return t->visualRect(t->model()->index(row - 1, col)).center();
}

// A click in the middle of a data cell, scrolled into view first.
inline void clickCell(TStringGrid* grid, int col, int row)
{
    QTableWidget* t = table(grid);
    t->scrollTo(t->model()->index(row - 1, col));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellCentre(grid, col, row));
}

inline void pressKey(TStringGrid* grid, Qt::Key key)
{
    QTest::keyClick(grid->widget(), key);
}

// A mouse button released over the form's client area at (x, y).
inline void releaseAt(TForm& form, int x, int y, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(form.client(), button, {}, QPoint(x, y));
}

// What the client area shows now.
inline QImage drawn(TForm& form)
{
    return form.client()->grab().toImage();
}

// How many times the client area was painted while `action` ran. Events wait
// for the event loop, so only a repaint done at once counts.
template <class Action>
int paintsDuring(TForm& form, Action&& action)
{
    struct Counter final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    form.client()->installEventFilter(&counter);
    action();
    form.client()->removeEventFilter(&counter);
    return counter.paints;
}

inline QColor faceColour(TForm& form)
{
    return form.client()->palette().color(QPalette::Window);
}
