#pragma once

#include "platform/ControlHost.h"
#include "platform/Events.h"
#include "platform/Property.h"

#include <functional>

class QWidget;

// A control's place on its form, in client pixels.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// A control standing on its host's client area. The host (a form) owns it;
// its Qt widget belongs to the host's window and goes with it.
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
    // Takes the widget, puts it on the host's client area at bounds, in
    // design pixels (which the host's scale turns into screen pixels).
    TControl(TControlHost* owner, QWidget* widget, const TBounds& bounds, int tabOrder);

    // The host's: from design pixels to the screen's and back.
    [[nodiscard]] const DesignScale& scale() const { return host_->scale(); }

    // Runs an event's handler through dispatchEvent, unless the host is going.
    void raiseEvent(const std::function<void()>& handler) const;

private:
    void place(const TBounds& bounds);

    TControlHost* host_;
    QWidget* widget_;
    // As placed: below a scale of one the screen's pixels no longer tell
    // every design place apart.
    TBounds bounds_;
};
