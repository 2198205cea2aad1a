#pragma once

#include <QAccessible>

// How screen readers come to read a kind of widget of ours: Qt asks each
// installed factory about every object it meets, and the first to answer
// wins. Installs, on the first call for a Widget class, the factory that
// reads each of its widgets as an Interface made from it (and Arguments);
// later calls do nothing. Each widget's interface is made once, by Qt, which
// owns it.
template <class Widget, class Interface, auto... Arguments>
void installAccessible()
{
    static const bool installed =
        (QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
             auto* widget = dynamic_cast<Widget*>(object);
             return widget != nullptr ? new Interface(widget, Arguments...) : nullptr;
         }),
         true);
    (void)installed;
}
