#pragma once

#include <functional>
#include <utility>

class TObject;

// Mouse buttons and modifier keys of a mouse event.
enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

// The events. Unset events do nothing.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

// Binds a form's own member function to a control's event:
//   botOk->OnClick = bindHandler(this, &TforX::botOkClick);
template <class Form, class... Args>
std::function<void(Args...)> bindHandler(Form* form, void (Form::*handler)(Args...))
{
    return [form, handler](Args... args) { (form->*handler)(std::forward<Args>(args)...); };
}

// Runs one event's handler. Whatever the handler lets escape ends in the
// application's error display and goes no further: nothing reaches Qt's
// event loop. Every event of every control, menu and form comes through here.
void dispatchEvent(const std::function<void()>& handler) noexcept;
