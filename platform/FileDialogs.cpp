#include "platform/FileDialogs.h"

#include "platform/QtText.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStringList>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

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
        if (index.column() == 3)
            return dateText(files->lastModified(entry));
        return QIdentityProxyModel::data(index, role);
    }

    static QString dateText(const QDateTime& at)
    {
        const QLocale locale;
        return locale.toString(at.date(), QStringLiteral("d MMM yyyy")) + u' ' +
            locale.toString(at.time(), QLocale::ShortFormat);
    }
};

// The widest of the texts in the view's font, as an item of the view
// shows it, with the margins the style gives its text.
int itemWidth(const QAbstractItemView& view, const QStringList& texts)
{
    const QFontMetrics metrics(view.font());
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return widest + 2 * margin;
}

// What the details' columns can hold: the widest size, each type the
// dialog's filters and folders can list, and the widest date.
QStringList sizeSamples()
{
    const QLocale locale;
    QStringList samples;
    for (const qint64 bytes : {qint64(1) << 10, qint64(1) << 20, qint64(1) << 30, qint64(1) << 40})
        samples << locale.formattedDataSize(bytes - 1);
    return samples;
}

QStringList typeSamples(const QFileDialog& dialog, const QFileIconProvider& icons)
{
    QStringList samples{icons.type(QFileInfo(QDir::homePath()))};
    const QRegularExpression suffix(QStringLiteral("\\*(\\.[^ ()*?]+)[ )]"));
    for (const QString& filter : dialog.nameFilters())
        for (auto match = suffix.globalMatch(filter); match.hasNext();)
            samples << icons.type(QFileInfo(QStringLiteral("x") + match.next().captured(1)));
    return samples;
}

QStringList dateSamples()
{
    QStringList samples;
    const int year = QDate::currentDate().year();
    for (int month = 1; month <= 12; ++month)
        samples << LocalFormats::dateText(QDateTime(QDate(year, month, 28), QTime(23, 59)));
    return samples;
}

// Widens each of the details' four columns to its heading and to the
// widest text it can hold; returns the width the view needs to show them
// all, a vertical scroll bar beside them.
int widenColumns(QTreeView& tree, const QStringList (&samples)[4])
{
    QHeaderView* header = tree.header();
    int columns = 0;
    for (int column = 0; column < header->count(); ++column) {
        int width = header->sectionSize(column);
        if (column < 4)
            width = std::max({width, header->sectionSizeHint(column), itemWidth(tree, samples[column])});
        header->resizeSection(column, width);
        columns += width;
    }
    return columns + 2 * tree.frameWidth() + tree.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &tree);
}

// Opens with the details' four columns whole, at the dialog's font, and the
// side panel's places whole, keeping Qt's proportions; never larger than
// the free area of the screen it opens on, less room for the frame. A Qt
// whose dialog is built otherwise keeps its own size.
void fitColumns(QFileDialog& dialog, const QFileIconProvider& icons)
{
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (tree == nullptr || places == nullptr || splitter == nullptr || dialog.layout() == nullptr)
        return;
    dialog.ensurePolished();
    const QStringList samples[4] = {{}, sizeSamples(), typeSamples(dialog, icons), dateSamples()};
    const int treeWidth = widenColumns(*tree, samples);
    const int placesWidth = places->sizeHintForColumn(0) + 2 * places->frameWidth();
    const QMargins margins = dialog.layout()->contentsMargins();
    const int besides = margins.left() + placesWidth + splitter->handleWidth() + margins.right();
    const QSize hint = dialog.sizeHint();
    QSize size;
    size.setWidth(std::max(hint.width(), besides + treeWidth));
    size.setHeight(std::max(hint.height(), size.width() * hint.height() / std::max(1, hint.width())));
    const QWidget* parent = dialog.parentWidget();
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr)
        size = size.boundedTo(screen->availableGeometry().size() - QSize(FrameWidth, FrameHeight));
    size = size.expandedTo(dialog.minimumSizeHint());
    dialog.resize(size);
    const int room = size.width() - besides;
    splitter->setSizes({placesWidth, room});
    // On a screen too small for them all, the names give up what the
    // other columns need, down to a dozen wide letters.
    if (room < treeWidth) {
        QHeaderView* header = tree->header();
        const int fewest = itemWidth(*tree, {QStringLiteral("wwwwwwwwwwww")});
        header->resizeSection(0, std::max(header->sectionSize(0) - (treeWidth - room), fewest));
    }
}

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
    fitColumns(*dialog, icons);
    return dialog;
}
