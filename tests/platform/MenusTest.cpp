// The menus (platform/Menus): a menu item runs its handler only while it is
// enabled, and its submenu holds the items made under it.
#include "platform/Platform.h"
#include "platform/QtText.h"
#include "testsupport/ProbeForm.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

class MenusTest : public testsupport::ProbeFormFixture {};

TEST_F(MenusTest, MenuItemsRunTheirHandlersOnlyWhileEnabled)
{
    auto* menu = new TMainMenu(form);
    auto* top = new TMenuItem(form, menu, "Vuelos");
    auto* sub = new TMenuItem(form, top, "Añadir");
    auto* alone = new TMenuItem(form, menu, "Check-In");
    form->Menu = menu;
    int runs = 0;
    sub->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, sub);
        ++runs;
    };
    alone->OnClick = [&](TObject*) { runs += 10; };
    sub->action()->trigger();
    alone->action()->trigger();
    sub->Enabled = false;
    sub->action()->trigger();
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(top->action()->menu()->actions().size(), 1);
    EXPECT_EQ(alone->action()->menu(), nullptr);
    EXPECT_EQ(toQString(sub->Caption.get()), QStringLiteral(u"Añadir"));
}

} // namespace
