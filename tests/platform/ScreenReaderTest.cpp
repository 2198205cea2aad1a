// What a screen reader is told: the focus reaching an edit, empty or not,
// and a notification of a text, which it speaks without the focus moving.
#include "platform/Platform.h"
#include "testsupport/NoticesHeard.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two labelled edits and a button that announces a text.
class TforLector : public TForm {
public:
    explicit TforLector(TComponent* AOwner) : TForm(AOwner)
    {
        Caption = "Lector";
        Width = 326;
        Height = 160;
        labOri = new TLabel(this, {8, 8, 60, 13}, "Origen");
        labDes = new TLabel(this, {8, 40, 60, 13}, "Destino:");
        ediOri = new TEdit(this, {96, 8, 121, 21}, 0);
        ediDes = new TEdit(this, {96, 40, 121, 21}, 1);
        botBuscar = new TButton(this, {96, 80, 75, 25}, "Buscar", 2);
        botBuscar->OnClick = bindHandler(this, &TforLector::botBuscarClick);
        Loaded();
    }

    TLabel* labOri;
    TLabel* labDes;
    TEdit* ediOri;
    TEdit* ediDes;
    TButton* botBuscar;
    AnsiString aviso = "2 vuelos encontrados";

    void botBuscarClick(TObject*) { announce(*botBuscar, aviso); }
};

class ScreenReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Application->Initialize(); }
    void SetUp() override
    {
        form = new TforLector(nullptr);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    }
    void TearDown() override { delete form; }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(form->window()->windowHandle(), key, modifiers);
    }

    TforLector* form = nullptr;
};

// A screen reader takes a caret moving in a focused edit as the edit being
// reached already, and then says nothing when the focus event follows. Qt
// tells of the caret whenever the edit's cursor position changes with no
// text selected, from inside the edit's focus-in, before it tells of the
// focus: an edit reached by Tab must not move its caret.
TEST_F(ScreenReaderTest, TabIntoAnEditTellsTheFocusAndItsNameWithNoCaretBeforeIt)
{
    struct Case {
        const char* name;
        std::vector<std::string> texts; // given to the edit reached, in turn
        bool backwards;
    };
    const Case cases[] = {
        {"empty, forwards", {}, false},
        {"empty, backwards", {}, true},
        {"filled, forwards", {"Roma"}, false},
        {"emptied, forwards", {"Roma", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete form;
        SetUp();
        TEdit* from = c.backwards ? form->ediDes : form->ediOri;
        TEdit* to = c.backwards ? form->ediOri : form->ediDes;
        from->widget()->setFocus();
        for (const std::string& text : c.texts)
            to->Text = text.c_str();
        int caretMoves = 0;
        QObject::connect(static_cast<QLineEdit*>(to->widget()), &QLineEdit::cursorPositionChanged,
                         [&] { ++caretMoves; });
        press(Qt::Key_Tab, c.backwards ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_TRUE(to->widget()->hasFocus());
        EXPECT_EQ(caretMoves, 0);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(to->widget());
        EXPECT_TRUE(face->state().focused);
        EXPECT_EQ(face->text(QAccessible::Name), c.backwards ? QStringLiteral("Origen") : QStringLiteral("Destino"));
    }
}

TEST_F(ScreenReaderTest, AnAnnouncementIsANotificationShownUntilTheFocusMovesAndNothingElse)
{
    NoticesHeard notices;
    form->botBuscar->widget()->setFocus();
    const QImage before = form->window()->grab().toImage();
    press(Qt::Key_Space);
    press(Qt::Key_Space); // the same text again is heard again
    EXPECT_EQ(notices.heard(),
              (std::vector<QString>{QStringLiteral("2 vuelos encontrados"), QStringLiteral("2 vuelos encontrados")}));
    EXPECT_TRUE(form->botBuscar->widget()->hasFocus());
    EXPECT_EQ(form->window()->grab().toImage(), before);

    // A screen reader finds it on the form while the focus stays.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form->window());
    QAccessibleInterface* notice = nullptr;
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->role() == QAccessible::Notification)
            notice = window->child(i);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->state().invisible);
    press(Qt::Key_Tab);
    EXPECT_TRUE(notice->state().invisible);

    notices.clear();
    form->aviso = "1 vuelo encontrado";
    form->botBuscarClick(form->botBuscar);
    EXPECT_EQ(notices.heard(), std::vector<QString>{QStringLiteral("1 vuelo encontrado")});
}

} // namespace
