#include "platform/FileDialogs.h"

#include "platform/QtText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Icons and types from names only: guessing a type from a file's contents
// reads from it, and a read from a device, a pipe or a file under /proc may
// never end. Shared by every dialog, from the dialogs' lister thread too.
class NameOnlyIcons final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())
            return icon(info.isRoot() ? Drive : Folder);
        const QMimeType mime = mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), icon(File)));
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase mimes_;
};

// Sizes and dates in the program's language: Qt's model writes them in the
// system's, whatever the program speaks. A month by its name leaves no
// doubt which number is the day.
class LocalFormats final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex entry = mapToSource(index);
        const QLocale locale;
        if (index.column() == 1 && !files->isDir(entry))
            return locale.formattedDataSize(files->size(entry));
        if (index.column() == 3) {
            const QDateTime at = files->lastModified(entry);
            return locale.toString(at.date(), QStringLiteral("d MMM yyyy")) + u' ' +
                locale.toString(at.time(), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QString toQtFilter(const AnsiString& filter)
{
    const QStringList parts = toQString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // Qt reads the patterns from the bracket that ends the description:
        // a description with its own shows as given, one without gets the
        // patterns added.
        if (description.contains(QRegularExpression(QStringLiteral("\\([^()]*\\)$")))) {
            filters << description;
            continue;
        }
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns << pattern.trimmed();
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
    // Any letter case matches: *.bin lists DATOS.BIN too.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    static NameOnlyIcons icons;
    dialog->setIconProvider(&icons);
    dialog->setProxyModel(new LocalFormats(dialog));
    return dialog;
}
