#include "Dialogs.h"

#include "DialogSeam.h"
#include "QtText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

void ShowMessage(const AnsiString& text)
{
    dialogSeam().showMessage(text);
}

bool InputQuery(const AnsiString& ACaption, const AnsiString& APrompt, AnsiString& Value)
{
    AnsiString typed = Value;
    if (!dialogSeam().queryText(ACaption, APrompt, typed))
        return false;
    Value = typed;
    return true;
}

bool TOpenDialog::Execute()
{
    FileDialogRequest request;
    request.save = save_;
    request.filter = Filter;
    request.defaultExt = DefaultExt;
    AnsiString chosen;
    if (!dialogSeam().chooseFile(request, chosen))
        return false;
    FileName = withDefaultExt(chosen, DefaultExt);
    return true;
}

AnsiString withDefaultExt(const AnsiString& fileName, const AnsiString& defaultExt)
{
    const std::string& name = fileName.str();
    const std::size_t lastPart = name.find_last_of('/');
    const std::size_t dot = name.find('.', lastPart == std::string::npos ? 0 : lastPart + 1);
    if (defaultExt.IsEmpty() || dot != std::string::npos)
        return fileName;
    return fileName + "." + defaultExt;
}

QString toQtFilter(const AnsiString& filter)
{
    const QStringList parts = toQString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Qt reads the patterns from the last bracket of the description;
        // the description's own bracket gives way to the full list.
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)$")));
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            for (const QString& variant : {pattern.trimmed(), pattern.trimmed().toLower(), pattern.trimmed().toUpper()})
                if (!patterns.contains(variant))
                    patterns << variant;
        }
        filters << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

QFileDialog* makeFileDialog(const FileDialogRequest& request)
{
    auto* dialog = new QFileDialog(QApplication::activeWindow());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save)
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setNameFilter(toQtFilter(request.filter));
    // Any letter case matches: *.BIN lists datos.bin too.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    return dialog;
}
