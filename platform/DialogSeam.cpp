/*
 * Shows the program's modal boxes through Qt and keeps the pointer that says which seam is in use.
 * Callers reach it through dialogSeam; until setDialogSeam installs another, it points to the
 * static Qt object here.
 */
#include "platform/DialogSeam.h"

#include "platform/QtText.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <memory>

namespace {

// The program's seam: Qt's own modal dialogs.
class QtDialogs final : public DialogSeam {
public:
    void showMessage(const AnsiString& text) override { box(QMessageBox::NoIcon, text); }
    void showError(const AnsiString& text) override { box(QMessageBox::Critical, text); }

    bool askYesNo(const AnsiString& text) override
    {
        QMessageBox box(QMessageBox::Question, toQString(boxCaption()), toQString(text),
                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        // Otherwise Qt guesses the format, and text that looks like HTML would be rendered as
        // such.
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    bool queryText(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) override
    {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(toQString(caption));
        dialog.setLabelText(toQString(prompt));
        dialog.setTextValue(toQString(value));
        // On cancel value keeps what the caller put in.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        value = fromQString(dialog.textValue());
        return true;
    }

    bool chooseFile(const FileDialogRequest& request, AnsiString& fileName) override
    {
        std::unique_ptr<QFileDialog> dialog(makeFileDialog(request));
        // The check for an empty list guards constFirst below, which needs an element.
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return false;
        fileName = fileNameFromQString(dialog->selectedFiles().constFirst());
        return true;
    }

private:
    static void box(QMessageBox::Icon icon, const AnsiString& text)
    {
        QMessageBox box(icon, toQString(boxCaption()), toQString(text), QMessageBox::Ok, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

QtDialogs qtDialogs;
DialogSeam* current = &qtDialogs;

} // namespace

AnsiString& boxCaption()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialization.
    static AnsiString caption;
    return caption;
}

DialogSeam& dialogSeam()
{
    return *current;
}

DialogSeam* setDialogSeam(DialogSeam* seam)
{
    // Null stands for the Qt dialogs, so the result can be passed back to setDialogSeam to restore
    // what was there.
    DialogSeam* previous = current == &qtDialogs ? nullptr : current;
    current = seam != nullptr ? seam : &qtDialogs;
    return previous;
}
