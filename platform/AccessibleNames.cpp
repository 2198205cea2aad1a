#include "platform/AccessibleNames.h"

#include "platform/Controls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace {

// "Nombre:" names its edit "Nombre".
QString asName(QString caption)
{
    caption = caption.trimmed();
    while (caption.endsWith(u':') || caption.endsWith(u'.'))
        caption.chop(1);
    return caption.trimmed();
}

} // namespace

// Buttons are named by their captions as they change. An edit or a grid has
// no caption of its own: it takes the label that stands left of it on its
// row, after the row's leading label when that is another one ("Duracion
// Horas"), and without any label the form's caption.
void nameControls(QWidget& window, const std::vector<TControl*>& controls)
{
    std::vector<QLabel*> labels;
    for (TControl* c : controls)
        if (auto* label = qobject_cast<QLabel*>(c->widget()))
            labels.push_back(label);
    for (TControl* c : controls) {
        QWidget* w = c->widget();
        if (qobject_cast<QLabel*>(w) != nullptr || qobject_cast<QAbstractButton*>(w) != nullptr)
            continue;
        const QRect at = w->geometry();
        QLabel* nearest = nullptr;
        QLabel* leading = nullptr;
        for (QLabel* label : labels) {
            const QRect r = label->geometry();
            if (r.left() >= at.left() || r.bottom() < at.top() || r.top() > at.bottom())
                continue;
            if (nearest == nullptr || r.left() > nearest->x())
                nearest = label;
            if (leading == nullptr || r.left() < leading->x())
                leading = label;
        }
        if (nearest == nullptr) {
            w->setAccessibleName(asName(window.windowTitle()));
            continue;
        }
        nearest->setBuddy(w);
        QString name = asName(nearest->text());
        if (leading != nearest)
            name = asName(leading->text()) + QLatin1Char(' ') + name;
        w->setAccessibleName(name);
    }
}
