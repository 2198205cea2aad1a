#include "platform/Announce.h"

#include "platform/AccessibleFactory.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

// Draws nothing and takes no input: it is only there to be read. Made
// without a parent and given its window after: Qt reads a widget for screen
// readers as soon as it has a parent, and keeps what it read.
class Notice final : public QWidget {
public:
    explicit Notice(QWidget* window)
    {
        setParent(window);
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
        // Once the operator moves on, the notice has been heard.
        QObject::connect(qApp, &QApplication::focusChanged, this, [this] { hide(); });
    }
};

} // namespace

void announce(const TControl& control, const AnsiString& text)
{
    installAccessible<Notice, QAccessibleWidget, QAccessible::Notification>();
    QWidget* window = control.widget()->window();
    const QObjectList& children = window->children();
    const auto found = std::find_if(children.begin(), children.end(),
                                    [](const QObject* child) { return dynamic_cast<const Notice*>(child) != nullptr; });
    Notice* notice = found != children.end() ? static_cast<Notice*>(*found) : new Notice(window);
    // Shown anew every time: the same text twice is heard twice.
    notice->hide();
    notice->setAccessibleName(toQString(text));
    notice->show();
}
