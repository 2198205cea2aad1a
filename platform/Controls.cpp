#include "Controls.h"

#include "Form.h"

#include <QWidget>

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_ != nullptr)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    // Destroying a child may not reach back into this list: children leave it first.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        last->owner_ = nullptr;
        delete last;
    }
    if (owner_ != nullptr)
        std::erase(owner_->components_, this);
}

TControl::TControl(TForm* owner, QWidget* widget, const TBounds& bounds, int tabOrder)
    : TComponent(owner),
      Left([this] { return widget_->x(); }, [this](const int& v) { widget_->move(v, widget_->y()); }),
      Top([this] { return widget_->y(); }, [this](const int& v) { widget_->move(widget_->x(), v); }),
      Width([this] { return widget_->width(); }, [this](const int& v) { widget_->resize(v, widget_->height()); }),
      Height([this] { return widget_->height(); }, [this](const int& v) { widget_->resize(widget_->width(), v); }),
      Enabled([this] { return widget_->isEnabled(); }, [this](const bool& v) { widget_->setEnabled(v); }),
      Visible([this] { return !widget_->isHidden(); }, [this](const bool& v) { widget_->setHidden(!v); }),
      TabOrder(tabOrder),
      form_(owner),
      widget_(widget)
{
    widget_->setParent(owner->client());
    widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    widget_->setFocusPolicy(tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    owner->addControl(this);
}

void TControl::raiseEvent(const std::function<void()>& handler) const
{
    if (!form_->isDestroying())
        dispatchEvent(handler);
}
