// The error box (platform/ErrorBox): whatever escapes an event handler ends
// in it, read as the platform, the program's describer or the standard
// library says; the next event is handled as usual.
#include "platform/Platform.h"
#include "testsupport/ProbeForm.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class ErrorBoxTest : public testsupport::ProbeFormFixture {};

TEST_F(ErrorBoxTest, WhatEscapesAHandlerEndsInTheErrorBox)
{
    // An error kind of the program's own, which only the program's describer knows.
    struct Propio {
        std::string texto;
    };
    Application->OnException = [](AnsiString& mensaje) {
        try {
            throw;
        } catch (const Propio& e) {
            mensaje = e.texto;
            return true;
        } catch (...) {
            return false;
        }
    };
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* shown;
    };
    const Case cases[] = {
        {"conversion error", [] { (void)StrToInt("abc"); }, "'abc' is not a valid integer value."},
        {"platform exception with period", [] { throw Exception("Ya."); }, "Ya."},
        {"the program's own kind", [] { throw Propio{"Error: propio."}; }, "Error: propio."},
        {"allocation failure", [] { throw std::bad_alloc(); }, "Out of memory."},
        {"standard exception", [] { throw std::runtime_error("roto"); }, "roto"},
        {"anything else", [] { throw 42; }, "Unknown error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearShown();
        form->onGo = c.raise;
        QTest::mouseClick(form->botGo->widget(), Qt::LeftButton);
        EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::error(c.shown)}));
    }
    Application->OnException = nullptr;
    form->onGo = nullptr;
    dialogs.clearShown();
    QTest::mouseClick(form->botGo->widget(), Qt::LeftButton);
    EXPECT_EQ(form->clicks, static_cast<int>(std::size(cases)) + 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
