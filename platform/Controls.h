#pragma once

#include "AnsiString.h"
#include "Property.h"

#include <functional>
#include <vector>

class QWidget;
class TForm;

// The root of everything a form's handlers receive as Sender.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// Something with an owner. An owner destroys what it owns, last created
// first, when it is destroyed itself; a component with no owner is destroyed
// by whoever created it.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    [[nodiscard]] TComponent* Owner() const { return owner_; }

private:
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
};

// Mouse buttons and modifier keys of a mouse event.
enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

// The events. Unset events do nothing.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

// Binds a form's own member function to a control's event:
//   botOk->OnClick = bindHandler(this, &TforNuevoVuelo::botOkClick);
template <class Form, class... Args>
std::function<void(Args...)> bindHandler(Form* form, void (Form::*handler)(Args...))
{
    return [form, handler](Args... args) { (form->*handler)(std::forward<Args>(args)...); };
}

// Runs one event's handler. Whatever the handler lets escape ends in the
// application's error display and goes no further: nothing reaches Qt's
// event loop. Every event of every control, menu and form comes through here.
void dispatchEvent(const std::function<void()>& handler) noexcept;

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
