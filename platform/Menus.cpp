/*
 * Builds menus out of Qt actions, one for each TMenuItem, which holds the item's text, enabled
 * state and shortcut. Top-level items are collected by TMainMenu, and createBar puts their actions
 * on a new bar; nested items go into their parent's submenu. A triggered action reaches OnClick
 * through dispatchEvent.
 */
#include "platform/Menus.h"

#include "platform/QtText.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

// Only the first key combination of the text is used. Empty text gives 0, which the ShortCut
// setter takes as no shortcut.
TShortCut TextToShortCut(const AnsiString& Text)
{
    const QKeySequence keys(toQString(Text), QKeySequence::PortableText);
    return keys.isEmpty() ? 0 : keys[0].toCombined();
}

TMainMenu::TMainMenu(TControlHost* owner) : TComponent(owner) {}

QMenuBar* TMainMenu::createBar(QWidget* window)
{
    bar_ = new QMenuBar(window);
    // The bar stays in the window on every desktop, never in a global menu.
    bar_->setNativeMenuBar(false);
    // The bar's captions are the program's own Latin texts, which the sans
    // font holds: no search for fallback fonts, which would cost the first
    // paint of the main window several milliseconds.
    QFont font = bar_->font();
    font.setStyleStrategy(QFont::NoFontMerging);
    bar_->setFont(font);
    for (TMenuItem* item : items_)
        bar_->addAction(item->action());
    QMenuBar* bar = bar_;
    // The bar is the connection's context, so the connection ends with the bar and the lambda
    // never meets a deleted one.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F10), window), &QShortcut::activated, bar, [bar] {
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().front());
    });
    return bar_;
}

// Items added before createBar wait in items_; later ones go straight onto the existing bar as
// well.
void TMainMenu::add(TMenuItem* item)
{
    items_.push_back(item);
    if (bar_ != nullptr)
        bar_->addAction(item->action());
}

TMenuItem::TMenuItem(TControlHost* owner, const AnsiString& caption)
    : TComponent(owner),
      Caption([this] { return fromQString(action_->text()); },
              [this](const AnsiString& v) { action_->setText(toQString(v)); }),
      Enabled([this] { return action_->isEnabled(); }, [this](const bool& v) { action_->setEnabled(v); }),
      ShortCut([this] { return action_->shortcut().isEmpty() ? 0 : action_->shortcut()[0].toCombined(); },
               [this](const TShortCut& v) {
                   action_->setShortcut(v == 0 ? QKeySequence() : QKeySequence(QKeyCombination::fromCombined(v)));
               }),
      host_(owner),
      action_(new QAction(owner->window()))
{
    // Set here and not among the initializers, because the setter writes to action_, which is
    // created last.
    Caption = caption;
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        // Tested at each click, so OnClick may be bound or changed after construction, and a host
        // being destroyed gets no more clicks.
        if (OnClick && !host_->isDestroying())
            dispatchEvent([this] { OnClick(this); });
    });
}

TMenuItem::TMenuItem(TControlHost* owner, TMainMenu* bar, const AnsiString& caption) : TMenuItem(owner, caption)
{
    bar->add(this);
}

TMenuItem::TMenuItem(TControlHost* owner, TMenuItem* parent, const AnsiString& caption) : TMenuItem(owner, caption)
{
    // The submenu is made when the first child arrives, so an item without children stays a plain
    // command.
    if (parent->submenu_ == nullptr) {
        parent->submenu_ = new QMenu(owner->window());
        parent->action_->setMenu(parent->submenu_);
    }
    parent->submenu_->addAction(action_);
    parent->items_.push_back(this);
}
