#pragma once

#include "platform/Component.h"
#include "platform/Events.h"
#include "platform/Property.h"

#include <functional>

class QWidget;
class TForm;

// A control's place on its form, in client pixels.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// A control standing on a form's client area. The form owns it; its Qt
// widget belongs to the form's window and goes with it.
class TControl : public TComponent {
public:
    Property<int> Left;
    Property<int> Top;
    Property<int> Width;
    Property<int> Height;
    Property<bool> Enabled;
    Property<bool> Visible;
    // Place in the form's keyboard order; -1 for controls that take no focus.
    const int TabOrder;

    // The Qt widget behind the control, for the platform and for tests.
    [[nodiscard]] QWidget* widget() const { return widget_; }

protected:
    // Takes the widget, puts it on the form's client area at bounds.
    TControl(TForm* owner, QWidget* widget, const TBounds& bounds, int tabOrder);

    // Runs an event's handler through dispatchEvent, unless the form is going.
    void raiseEvent(const std::function<void()>& handler) const;

private:
    TForm* form_;
    QWidget* widget_;
};
