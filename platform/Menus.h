#pragma once

#include "platform/ControlHost.h"
#include "platform/Events.h"
#include "platform/Property.h"
#include "text/AnsiString.h"

#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TMenuItem;

// A key with its modifiers, as a menu item's shortcut; 0 for none.
using TShortCut = int;
// "Ctrl+S", "Ctrl+Shift+S", "F10": the key names of the shortcut's caption
// in the menu; 0 for a text that names no key.
[[nodiscard]] TShortCut TextToShortCut(const AnsiString& Text);

// A form's menu bar: its items in the order they were created. Owned by its
// form; shown once the form's Menu is set to it. F10 opens its first menu,
// as on the desktops the program runs on.
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TControlHost* owner);

    [[nodiscard]] const std::vector<TMenuItem*>& Items() const { return items_; }

    // Used by the form: the Qt menu bar holding the items.
    QMenuBar* createBar(QWidget* window);

private:
    friend class TMenuItem;
    void add(TMenuItem* item);

    QMenuBar* bar_ = nullptr;
    std::vector<TMenuItem*> items_;
};

// A menu command. On the bar it either opens the submenu of the items
// created under it or, with none, is a command of its own. OnClick runs when
// the operator chooses it (never while it is disabled).
class TMenuItem : public TComponent {
public:
    // An item on the menu bar.
    TMenuItem(TControlHost* owner, TMainMenu* bar, const AnsiString& caption);
    // An item of another item's submenu.
    TMenuItem(TControlHost* owner, TMenuItem* parent, const AnsiString& caption);

    Property<AnsiString> Caption;
    Property<bool> Enabled;
    // Chooses the item from anywhere in its window; shown beside the caption.
    Property<TShortCut> ShortCut;
    TNotifyEvent OnClick;

    [[nodiscard]] const std::vector<TMenuItem*>& Items() const { return items_; }
    // The Qt action behind the item, for tests: trigger() is a choice.
    [[nodiscard]] QAction* action() const { return action_; }

private:
    TMenuItem(TControlHost* owner, const AnsiString& caption);

    TControlHost* host_;
    QAction* action_;
    QMenu* submenu_ = nullptr;
    std::vector<TMenuItem*> items_;
};
