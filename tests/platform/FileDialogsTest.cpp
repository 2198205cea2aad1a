// Qt's side of the file dialogs (platform/FileDialogs): the filter and the
// options they are made with, and, really shown on a folder, the filter as
// given, a listing that never opens the files it lists, and folders and
// months named in Spanish.
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "testsupport/Folders.h"
#include "testsupport/QtPrinting.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMap>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A hang fails the suite instead of freezing it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fputs("The file dialog stopped answering.\n", stderr);
                  std::abort();
              }
          })
    {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

class FileDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Application->SetLanguage("es");
        Application->Initialize();
    }
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }

    QString where() const { return QString::fromStdString(folder.path().string()); }
    QString pathOf(const QString& name) const { return QDir(where()).filePath(name); }

    // A file of that name in the folder, holding a few bytes.
    QString put(const QString& name) const
    {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("contents a guess would read");
        return file.fileName();
    }

    // A file dialog made for the request, shown on the folder, in its detailed
    // view when asked.
    std::unique_ptr<QFileDialog> shownOnTheFolder(const FileDialogRequest& request, bool detailed) const
    {
        std::unique_ptr<QFileDialog> dialog(makeFileDialog(request));
        dialog->setDirectory(where());
        if (detailed)
            dialog->setViewMode(QFileDialog::Detail);
        dialog->show();
        return dialog;
    }

    // The names the dialog lists for its folder, once its lister is done.
    static QStringList listed(QFileDialog& dialog)
    {
        auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        auto* model = dialog.findChild<QFileSystemModel*>();
        const QModelIndex root = model->index(dialog.directory().absolutePath());
        QStringList names;
        for (int row = 0; row < model->rowCount(root); ++row)
            names << model->index(row, 0, root).data().toString();
        names.sort();
        EXPECT_EQ(view->model()->rowCount(view->rootIndex()), names.size());
        return names;
    }

    const testsupport::TempFolder folder;
};

TEST_F(FileDialogsTest, FilterAndOptionsAsTheFormsGiveThem)
{
    EXPECT_EQ(toQtFilter("Ficheros binarios (*.bin)|*.BIN"), QStringLiteral("Ficheros binarios (*.bin)"));
    EXPECT_EQ(toQtFilter("Texto|*.txt;*.LOG|Todo|*"), QStringLiteral("Texto (*.txt *.LOG);;Todo (*)"));
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        std::unique_ptr<QFileDialog> dialog(makeFileDialog({save, "Ficheros binarios (*.bin)|*.BIN", "bin"}));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), save);
        EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
        EXPECT_FALSE(dialog->filter() & QDir::CaseSensitive);
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Ficheros binarios (*.bin)")});
    }
}

TEST_F(FileDialogsTest, FilterReadsAsGivenAndMatchesAnyLetterCase)
{
    for (const char* name : {"datos.bin", "OTRO.BIN", "x.Bin", "nota.txt"})
        put(QString::fromLatin1(name));
    const auto dialog = shownOnTheFolder({false, "Ficheros binarios (*.bin)|*.BIN", "bin"}, false);
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    EXPECT_EQ(types->count(), 1);
    EXPECT_EQ(types->currentText(), QStringLiteral("Ficheros binarios (*.bin)"));
    const QStringList expected{QStringLiteral("OTRO.BIN"), QStringLiteral("datos.bin"), QStringLiteral("x.Bin")};
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed(*dialog).size() >= 3; }));
    EXPECT_EQ(listed(*dialog), expected);
}

// A folder holding a pipe, a never-ending device and a file of no known
// kind, and /proc typed into the name field: the dialog opens none of the
// files and keeps answering. It lists only the file: Qt hides the others.
TEST_F(FileDialogsTest, FileDialogNeverReadsTheFilesItLists)
{
    const Watchdog watchdog(std::chrono::seconds(60));
    const auto makeEntriesThatNeverEnd = [&] {
        ASSERT_EQ(mkfifo(QFile::encodeName(pathOf(QStringLiteral("tubo"))).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), pathOf(QStringLiteral("cero"))));
        put(QStringLiteral("kmsg"));
    };
    // The names of what was opened or read in the folder since the watch began.
    const auto namesOpened = [](int watch) {
        alignas(inotify_event) char events[4096];
        QStringList opened;
        for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0)
                    opened << QString::fromUtf8(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        close(watch);
        return opened;
    };

    ASSERT_NO_FATAL_FAILURE(makeEntriesThatNeverEnd());
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(where()).constData(), IN_OPEN | IN_ACCESS), 0);
    const auto dialog = shownOnTheFolder({false, "Todos|*", ""}, true);
    (void)QTest::qWaitFor([&] { return listed(*dialog) == QStringList{QStringLiteral("kmsg")}; });
    EXPECT_EQ(listed(*dialog), QStringList{QStringLiteral("kmsg")});
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    for (const char* typed : {"tubo", "cero", "kmsg", "/proc/"}) {
        name->clear();
        QTest::keyClicks(name, QString::fromLatin1(typed));
    }
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }));
    EXPECT_EQ(namesOpened(watch), QStringList());
}

// The suite runs on a system that speaks English (LC_ALL): the dialog names
// folders and months in Spanish all the same, on screen and to a screen
// reader, which both read the view's model.
TEST_F(FileDialogsTest, FileDialogNamesFoldersAndMonthsInSpanishWhateverTheSystemSpeaks)
{
    ASSERT_NE(QLocale::system().language(), QLocale::Spanish);
    ASSERT_TRUE(QDir(where()).mkdir(QStringLiteral("viajes")));
    QFile file(put(QStringLiteral("datos.bin")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 12, 16), QTime(9, 5)), QFileDevice::FileModificationTime));
    file.close();

    const auto dialog = shownOnTheFolder({false, "Todos|*", ""}, true);
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    const QAbstractItemModel* shown = view->model();
    (void)QTest::qWaitFor([&] { return shown->rowCount(view->rootIndex()) == 2; });
    ASSERT_EQ(shown->rowCount(view->rootIndex()), 2);
    QMap<QString, QStringList> rows;
    for (int row = 0; row < 2; ++row) {
        QStringList cells;
        for (int column = 1; column < shown->columnCount(view->rootIndex()); ++column)
            cells << shown->index(row, column, view->rootIndex()).data().toString();
        rows[shown->index(row, 0, view->rootIndex()).data().toString()] = cells;
    }
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[QStringLiteral("viajes")].value(1), QStringLiteral("Carpeta"));
    EXPECT_EQ(rows[QStringLiteral("datos.bin")].value(0), QStringLiteral("27 bytes"));
    EXPECT_EQ(rows[QStringLiteral("datos.bin")].value(2), QStringLiteral("16 dic 2024 9:05"));
}

} // namespace
