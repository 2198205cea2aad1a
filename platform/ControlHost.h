#pragma once

#include "platform/Component.h"
#include "platform/DesignScale.h"

class QWidget;
class TControl;

// What a control or a menu needs of the window it stands in, and all it
// sees of it: the form implements this, so neither knows the form.
class TControlHost : public TComponent {
public:
    // The top-level window, which holds the menu bar and the shortcuts.
    [[nodiscard]] virtual QWidget* window() const = 0;
    // The area the controls stand on.
    [[nodiscard]] virtual QWidget* client() const = 0;
    // How far the host's client area is enlarged from its design: controls
    // are placed in design pixels and stand at these screen pixels.
    [[nodiscard]] virtual const DesignScale& scale() const = 0;
    // True once the host is going: events no longer reach handlers.
    [[nodiscard]] virtual bool isDestroying() const = 0;
    // Called by each control as it is created.
    virtual void addControl(TControl* control) = 0;

protected:
    explicit TControlHost(TComponent* AOwner) : TComponent(AOwner) {}
};
