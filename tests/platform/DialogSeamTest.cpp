// Qt's own dialogs behind the seam (platform/DialogSeam), really shown:
// their texts in Spanish and their caption the application's title.
#include "platform/DialogSeam.h"
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/QtPrinting.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The texts of the dialog's buttons, sorted.
QStringList buttonTexts(const QWidget& dialog)
{
    QStringList texts;
    // The dialog must hold a QDialogButtonBox, since the result of findChild is used unchecked.
    for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
        texts << button->text();
    // The order of buttons in a box depends on the desktop's style; sorting lets the tests compare
    // against one fixed list.
    texts.sort();
    return texts;
}

QString label(const QWidget& dialog, const char* name)
{
    // The name is the label's Qt object name, not its text, and must exist in the dialog. The
    // names used below are those of Qt's own file dialog, so a native one would not have them.
    return dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

class DialogSeamTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test; both tests then share the one Application, already
    // in Spanish.
    static void SetUpTestSuite()
    {
        Application->SetLanguage("es");
        Application->Initialize();
    }
};

TEST_F(DialogSeamTest, MessageBoxesQueriesAndFileDialogsSpeakSpanish)
{
    const auto theMessageBoxSaysAceptar = [] {
        QString boxButtons;
        // The step has to be registered before ShowMessage, which returns only when the box
        // closes. The Escape at the end of the step closes it; without that the test would wait
        // forever. Capturing by reference works because the locals outlive that call.
        whenModal([&](QWidget& box) {
            boxButtons = static_cast<QMessageBox&>(box).buttons().constFirst()->text();
            EXPECT_EQ(static_cast<QMessageBox&>(box).buttons().size(), 1);
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        ShowMessage("Vuelo eliminado");
        EXPECT_EQ(boxButtons, QStringLiteral("Aceptar"));
    };
    const auto theQuerySaysAceptarAndCancelar = [] {
        QStringList queryButtons;
        whenModal([&](QWidget& query) {
            queryButtons = buttonTexts(query);
            QTest::keyClick(&query, Qt::Key_Escape);
        });
        AnsiString value;
        // Escape counts as cancelling, so the query reports false.
        EXPECT_FALSE(InputQuery("Reservas", "Localizador:", value));
        EXPECT_EQ(queryButtons, (QStringList{QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}));
    };
    const auto bothFileDialogsSpeakSpanish = [] {
        struct Case {
            bool save;
            QString title;
            QString accept;
        };
        // The ampersand marks the letter of the keyboard shortcut and is part of the button's
        // text. It also sorts before letters, which is why the accept button precedes Cancelar in
        // the expected list.
        for (const Case& c : {Case{false, QStringLiteral("Abrir"), QStringLiteral("&Abrir")},
                              Case{true, QStringLiteral("Guardar como"), QStringLiteral("&Guardar")}}) {
            SCOPED_TRACE(c.title.toStdString());
            QStringList seen;
            whenModal([&](QWidget& dialog) {
                seen << dialog.windowTitle() << label(dialog, "lookInLabel") << label(dialog, "fileNameLabel")
                     << label(dialog, "fileTypeLabel") << buttonTexts(dialog);
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            AnsiString chosen;
            EXPECT_FALSE(dialogSeam().chooseFile({c.save, "Ficheros binarios (*.bin)|*.BIN", "bin"}, chosen));
            EXPECT_EQ(seen,
                      (QStringList{c.title, QStringLiteral("Ver en:"), QStringLiteral("&Nombre de fichero:"),
                                   QStringLiteral("Ficheros de tipo:"), c.accept, QStringLiteral("Cancelar")}));
        }
    };

    theMessageBoxSaysAceptar();
    theQuerySaysAceptarAndCancelar();
    bothFileDialogsSpeakSpanish();
}

// The platform names no program: its boxes carry the title the program gives.
TEST_F(DialogSeamTest, BoxesAreCaptionedWithTheApplicationsTitle)
{
    // The title belongs to the Application shared by the suite, so it is put back before the
    // captions are compared.
    const AnsiString before = Application->Title;
    Application->Title = "Programa de testsupport";
    QStringList captions;
    const auto readCaption = [&](QWidget& box) {
        captions << box.windowTitle();
        QTest::keyClick(&box, Qt::Key_Escape);
    };
    whenModal(readCaption);
    ShowMessage("Hecho");
    // Each registration serves one window, so the second box needs its own.
    whenModal(readCaption);
    EXPECT_FALSE(AskYesNo("¿Seguro?"));
    Application->Title = before;
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Programa de testsupport"), QStringLiteral("Programa de testsupport")}));
}

} // namespace
