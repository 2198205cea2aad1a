/*
 * Places a widget on its host's client area and offers its bounds as properties in design pixels.
 * No bounds are stored: a read converts the widget's geometry back, and a write goes through
 * place.
 */
#include "platform/Controls.h"

#include <QWidget>

TControl::TControl(TControlHost* owner, QWidget* widget, const TBounds& bounds, int tabOrder)
    : TComponent(owner),
      Left([this] { return designBounds().Left; },
           [this](const int& v) {
               // Reads all four bounds back so that changing one keeps the other three.
               TBounds b = designBounds();
               b.Left = v;
               place(b);
           }),
      Top([this] { return designBounds().Top; },
          [this](const int& v) {
              TBounds b = designBounds();
              b.Top = v;
              place(b);
          }),
      Width([this] { return designBounds().Width; },
            [this](const int& v) {
                TBounds b = designBounds();
                b.Width = v;
                place(b);
            }),
      Height([this] { return designBounds().Height; },
             [this](const int& v) {
                 TBounds b = designBounds();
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
    // The derived class is not built yet, so the host may use only the TControl part here.
    owner->addControl(this);
}

// Both edges of each direction are scaled, so that controls that meet in
// the design meet on screen.
TBounds TControl::designBounds() const
{
    const DesignScale& s = scale();
    const QRect r = widget_->geometry();
    const auto left = static_cast<int>(s.Design(r.x()));
    const auto top = static_cast<int>(s.Design(r.y()));
    // The far edge is x + width, as QRect::right() is one pixel less.
    return {left, top, static_cast<int>(s.Design(r.x() + r.width())) - left,
            static_cast<int>(s.Design(r.y() + r.height())) - top};
}

void TControl::place(const TBounds& b)
{
    const DesignScale& s = scale();
    // At scale 1.5, Left 3 and Width 3 give pixels 5 to 9, a width of 4, and a neighbour at 6
    // starts at 9; scaling the width alone would give 5 and overlap it.
    widget_->setGeometry(static_cast<int>(s.Pixels(b.Left)), static_cast<int>(s.Pixels(b.Top)),
                         static_cast<int>(s.Length(b.Left, b.Width)), static_cast<int>(s.Length(b.Top, b.Height)));
}

void TControl::raiseEvent(const std::function<void()>& handler) const
{
    if (!host_->isDestroying())
        dispatchEvent(handler);
}
