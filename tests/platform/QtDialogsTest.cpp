// Qt's own dialogs behind the seam, really shown: their texts in Spanish,
// the file filter as given, and a file dialog that keeps answering whatever
// the folder holds.
#include "platform/DialogSeam.h"
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "testsupport/ModalWindows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>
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
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

// Readable failures.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The texts are sorted because the order of buttons in a box depends on the desktop style. An
// ampersand sorts before letters, so the accept button "&Abrir" comes before "Cancelar".
QStringList buttonTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// The names are those Qt gives the labels inside the file dialog it draws itself; a native dialog
// would have no such children.
QString label(const QWidget& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// A hang fails the suite instead of freezing it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              // The predicate covers a test that ends before this wait begins, as well as wake-ups
              // without a notice. The result is false only when the limit passes with done_ still
              // unset.
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fputs("The file dialog stopped answering.\n", stderr);
                  // The main thread is the one that hangs, so no test assertion could report it;
                  // ending the process is what is left.
                  std::abort();
              }
          })
    {}
    ~Watchdog()
    {
        {
            // The lock is held only while the flag is set. Joining with it held would deadlock, as
            // the waiting thread must take the mutex again before it can return.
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
    // Declared last so that the mutex, the condition and the flag exist before the thread starts
    // using them.
    std::thread thread_;
};

class QtDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Application->SetLanguage("es");
        Application->Initialize();
    }
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString put(const QString& name)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // These are 27 bytes, the size the detailed view is later expected to show.
        file.write("contents a guess would read");
        return file.fileName();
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
        // The names come from the file system model, not from the view, so this catches rows lost
        // or added between the two. It is checked on every poll of a waiting caller too.
        EXPECT_EQ(view->model()->rowCount(view->rootIndex()), names.size());
        return names;
    }

    QTemporaryDir folder;
};

TEST_F(QtDialogsTest, MessageBoxesQueriesAndFileDialogsSpeakSpanish)
{
    QString boxButtons;
    // The handler is set before ShowMessage because that call returns only once the box is closed,
    // which the Escape key inside the handler does.
    whenModal([&](QWidget& box) {
        boxButtons = static_cast<QMessageBox&>(box).buttons().constFirst()->text();
        EXPECT_EQ(static_cast<QMessageBox&>(box).buttons().size(), 1);
        // A message box with a single button takes Escape as that button.
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    ShowMessage("Vuelo eliminado");
    EXPECT_EQ(boxButtons, QStringLiteral("Aceptar"));

    QStringList queryButtons;
    whenModal([&](QWidget& query) {
        queryButtons = buttonTexts(query);
        QTest::keyClick(&query, Qt::Key_Escape);
    });
    AnsiString value;
    EXPECT_FALSE(InputQuery("Reservas", "Localizador:", value));
    EXPECT_EQ(queryButtons, (QStringList{QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}));

    struct Case {
        bool save;
        QString title;
        QString accept;
    };
    for (const Case& c : {Case{false, QStringLiteral("Abrir"), QStringLiteral("&Abrir")},
                          Case{true, QStringLiteral("Guardar como"), QStringLiteral("&Guardar")}}) {
        SCOPED_TRACE(c.title.toStdString());
        QStringList seen;
        whenModal([&](QWidget& dialog) {
            // One flat list of six texts: title, three labels, then the two sorted buttons.
            // Opening gives "Abrir", "Ver en:", "&Nombre de fichero:", "Ficheros de tipo:",
            // "&Abrir", "Cancelar"; saving changes just the first and the fifth.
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
}

// The platform names no program: its boxes carry the title the program gives.
TEST_F(QtDialogsTest, BoxesAreCaptionedWithTheApplicationsTitle)
{
    // The title belongs to the application object that the tests share, so it is put back before
    // the test ends.
    const AnsiString before = Application->Title;
    Application->Title = "Programa de testsupport";
    QStringList captions;
    const auto readCaption = [&](QWidget& box) {
        captions << box.windowTitle();
        QTest::keyClick(&box, Qt::Key_Escape);
    };
    whenModal(readCaption);
    ShowMessage("Hecho");
    whenModal(readCaption);
    EXPECT_FALSE(AskYesNo("¿Seguro?"));
    Application->Title = before;
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Programa de testsupport"), QStringLiteral("Programa de testsupport")}));
}

TEST_F(QtDialogsTest, FilterReadsAsGivenAndMatchesAnyLetterCase)
{
    for (const char* name : {"datos.bin", "OTRO.BIN", "x.Bin", "nota.txt"})
        put(QString::fromLatin1(name));
    std::unique_ptr<QFileDialog> dialog(makeFileDialog({false, "Ficheros binarios (*.bin)|*.BIN", "bin"}));
    dialog->setDirectory(folder.path());
    dialog->show();
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    EXPECT_EQ(types->count(), 1);
    EXPECT_EQ(types->currentText(), QStringLiteral("Ficheros binarios (*.bin)"));
    const QStringList expected{QStringLiteral("OTRO.BIN"), QStringLiteral("datos.bin"), QStringLiteral("x.Bin")};
    // The wait ends at three names or more, so a wrongly listed nota.txt fails in the exact
    // comparison below instead of running out the time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed(*dialog).size() >= 3; }));
    EXPECT_EQ(listed(*dialog), expected);
}

// A folder holding a pipe, a never-ending device and a file of no known
// kind, and /proc typed into the name field: the dialog opens none of the
// files and keeps answering. It lists only the file: Qt hides the others.
TEST_F(QtDialogsTest, FileDialogNeverReadsTheFilesItLists)
{
    // Made first and so destroyed last: the limit also covers the closing of the dialog.
    const Watchdog watchdog(std::chrono::seconds(60));
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("tubo"))).constData(), 0600), 0);
    // Reading through this link would never reach an end of file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.filePath(QStringLiteral("cero"))));
    // Written before the watch begins, since opening the file here would otherwise be recorded as
    // an open.
    put(QStringLiteral("kmsg"));
    // Non-blocking, so that the reading loop below ends when the queue is empty instead of waiting
    // for another event.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_OPEN | IN_ACCESS), 0);

    std::unique_ptr<QFileDialog> dialog(makeFileDialog({false, "Todos|*", ""}));
    dialog->setDirectory(folder.path());
    // The detailed view also shows size, type and date, so it asks more about each file than its
    // name.
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    (void)QTest::qWaitFor([&] { return listed(*dialog) == QStringList{QStringLiteral("kmsg")}; });
    EXPECT_EQ(listed(*dialog), QStringList{QStringLiteral("kmsg")});
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    for (const char* typed : {"tubo", "cero", "kmsg", "/proc/"}) {
        name->clear();
        QTest::keyClicks(name, QString::fromLatin1(typed));
    }
    bool answered = false;
    // A zero timer fires only when control returns to the event loop, so its flag shows that the
    // typing left nothing blocked.
    QTimer::singleShot(0, [&] { answered = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }));

    alignas(inotify_event) char events[4096];
    QStringList opened;
    for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            // Events on the watched folder itself carry no name. The dialog has to open the folder
            // to list it, so only named events, those of the files inside, count.
            if (event->len > 0)
                opened << QString::fromUtf8(event->name);
            // Records vary in length. For "kmsg" the name is padded to 16 bytes after a 16-byte
            // header, so the next record starts 32 bytes on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    close(watch);
    EXPECT_EQ(opened, QStringList());
}

// The suite runs on a system that speaks English (LC_ALL): the dialog names
// folders and months in Spanish all the same, on screen and to a screen
// reader, which both read the view's model.
TEST_F(QtDialogsTest, FileDialogNamesFoldersAndMonthsInSpanishWhateverTheSystemSpeaks)
{
    // On a Spanish system the test would pass even if the dialog ignored the application's
    // language.
    ASSERT_NE(QLocale::system().language(), QLocale::Spanish);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("viajes")));
    QFile file(put(QStringLiteral("datos.bin")));
    // ReadWrite keeps the contents; WriteOnly alone would empty the file and the size would no
    // longer be 27 bytes.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 12, 16), QTime(9, 5)), QFileDevice::FileModificationTime));
    file.close();

    std::unique_ptr<QFileDialog> dialog(makeFileDialog({false, "Todos|*", ""}));
    dialog->setDirectory(folder.path());
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    const QAbstractItemModel* shown = view->model();
    (void)QTest::qWaitFor([&] { return shown->rowCount(view->rootIndex()) == 2; });
    ASSERT_EQ(shown->rowCount(view->rootIndex()), 2);
    // Keyed by name, so the checks don't depend on whether the folder or the file is listed first.
    QMap<QString, QStringList> rows;
    for (int row = 0; row < 2; ++row) {
        QStringList cells;
        // The name column is left out, so the cells count from the size: value(0) is the size,
        // value(1) the type and value(2) the date.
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
