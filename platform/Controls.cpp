#include "platform/Controls.h"

#include <QWidget>

TControl::TControl(TControlHost* owner, QWidget* widget, const TBounds& bounds, int tabOrder)
    : TComponent(owner),
      Left([this] { return widget_->x(); }, [this](const int& v) { widget_->move(v, widget_->y()); }),
      Top([this] { return widget_->y(); }, [this](const int& v) { widget_->move(widget_->x(), v); }),
      Width([this] { return widget_->width(); }, [this](const int& v) { widget_->resize(v, widget_->height()); }),
      Height([this] { return widget_->height(); }, [this](const int& v) { widget_->resize(widget_->width(), v); }),
      Enabled([this] { return widget_->isEnabled(); }, [this](const bool& v) { widget_->setEnabled(v); }),
      Visible([this] { return !widget_->isHidden(); }, [this](const bool& v) { widget_->setHidden(!v); }),
      TabOrder(tabOrder),
      host_(owner),
      widget_(widget)
{
    widget_->setParent(owner->client());
    widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    widget_->setFocusPolicy(tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    owner->addControl(this);
}

void TControl::raiseEvent(const std::function<void()>& handler) const
{
    if (!host_->isDestroying())
        dispatchEvent(handler);
}
