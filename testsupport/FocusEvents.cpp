#include "testsupport/FocusEvents.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

// Qt sends accessibility events only while its platform layer says a reader
// listens, which it learns from the desktop's reader bus; on the offscreen
// platform nothing ever says so, and the switch is Qt's platform interface,
// not its public one.
namespace {

FocusEvents* listening = nullptr;

void setReaderListening(bool on)
{
    if (QGuiApplicationPrivate::platform_integration != nullptr)
        if (QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platform_integration->accessibility())
            accessibility->setActive(on);
}

} // namespace

FocusEvents::FocusEvents()
{
    listening = this;
    previous_ = QAccessible::installUpdateHandler(&FocusEvents::record);
    wasActive_ = QAccessible::isActive();
    setReaderListening(true);
}

FocusEvents::~FocusEvents()
{
    setReaderListening(wasActive_);
    QAccessible::installUpdateHandler(previous_);
    listening = nullptr;
}

std::vector<std::string> FocusEvents::names() const
{
    std::vector<std::string> names;
    for (const Heard& h : heard_)
        names.push_back(h.name.toStdString());
    return names;
}

void FocusEvents::record(QAccessibleEvent* event)
{
    if (listening == nullptr || event->type() != QAccessible::Focus)
        return;
    QAccessibleInterface* object = event->accessibleInterface();
    if (object == nullptr) {
        listening->heard_.push_back({QString(), QAccessible::NoRole});
        return;
    }
    Heard heard{object->text(QAccessible::Name), object->role()};
    if (QAccessibleTableCellInterface* cell = object->tableCellInterface()) {
        heard.row = cell->rowIndex();
        heard.column = cell->columnIndex();
    }
    listening->heard_.push_back(heard);
}
