#include "platform/FileDialogs.h"

#include "platform/DialogSeam.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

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
