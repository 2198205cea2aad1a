#include "platform/Controls.h"

#include <QWidget>

TControl::TControl(TControlHost* owner, QWidget* widget, const TBounds& bounds, int tabOrder)
    : TComponent(owner),
      Left([this] { return bounds_.Left; },
           [this](const int& v) {
               TBounds b = bounds_;
               b.Left = v;
               place(b);
           }),
      Top([this] { return bounds_.Top; },
          [this](const int& v) {
              TBounds b = bounds_;
              b.Top = v;
              place(b);
          }),
      Width([this] { return bounds_.Width; },
            [this](const int& v) {
                TBounds b = bounds_;
                b.Width = v;
                place(b);
            }),
      Height([this] { return bounds_.Height; },
             [this](const int& v) {
                 TBounds b = bounds_;
                 b.Height = v;
                 place(b);
             }),
      Enabled([this] { return widget_->isEnabled(); }, [this](const bool& v) { widget_->setEnabled(v); }),
      Visible([this] { return !widget_->isHidden(); }, [this](const bool& v) { widget_->setHidden(!v); }),
      TabOrder(tabOrder),
      host_(owner),
      widget_(widget)
{
    widget_->setParent(owner->client());
    place(bounds);
    widget_->setFocusPolicy(tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    owner->addControl(this);
}

// Both edges of each direction are scaled, so that controls that meet in
// the design meet on screen.
void TControl::place(const TBounds& b)
{
    bounds_ = b;
    const DesignScale& s = scale();
    widget_->setGeometry(static_cast<int>(s.Pixels(b.Left)), static_cast<int>(s.Pixels(b.Top)),
                         static_cast<int>(s.Length(b.Left, b.Width)), static_cast<int>(s.Length(b.Top, b.Height)));
}

void TControl::raiseEvent(const std::function<void()>& handler) const
{
    if (!host_->isDestroying())
        dispatchEvent(handler);
}
