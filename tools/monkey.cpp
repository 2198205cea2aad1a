// The GUI monkey: drives the real windows on Qt's offscreen platform with
// random operator input for a given time, and after every step checks what
// must always hold. Every modal box is answered at random through the dialog
// seam; every modal form is driven at random through its own widgets.
//
//   monkey SECONDS [SEED]
//
// A finding is a broken catalogue rule, an error box that no operator input
// should cause, an error that reached the monkey instead of the error box,
// a Qt critical message, or a saved file that does not load back to the
// same bytes. Each is printed with its seed and step; the last line is
// "N steps, M findings", and the exit status is 1 when M > 0.
#include "model/Utcompany.h"
#include "model/Utvuelo.h"
#include "platform/DialogSeam.h"
#include "platform/Platform.h"
#include "platform/QtText.h"
#include "testsupport/CatalogueRules.h"
#include "testsupport/DamagedFiles.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/Operator.h"
#include "testsupport/TestedMainWindow.h"
#include "ui/Program.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforCheckIn.h"
#include "ui/UforZorvik4.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Monkey;
Monkey* theMonkey = nullptr;

// Qt's own complaints: only critical and fatal ones count.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text);

class Monkey final : public DialogSeam {
public:
    Monkey(std::uint64_t seed, double seconds, std::string folder)
        : seed_(seed),
          rng_(seed),
          deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))),
          folder_(std::move(folder))
    {
        theMonkey = this;
        previousSeam_ = setDialogSeam(this);
        previousHandler_ = qInstallMessageHandler(onQtMessage);
        makeSamples();
        main_ = new testsupport::TestedMainWindow(nullptr);
        main_->Show();
    }

    ~Monkey() override
    {
        delete main_;
        qInstallMessageHandler(previousHandler_);
        setDialogSeam(previousSeam_);
        theMonkey = nullptr;
    }

    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Runs until the time is up; returns the number of findings.
    int run()
    {
        while (!timeUp())
            step("main window", [this] { mainWindowAction(); });
        // What the walk reached, so that a quiet run can be told from an idle one.
        for (const auto& [text, count] : messages_)
            std::printf("%8d x \"%s\"\n", count, text.c_str());
        std::printf("%llu steps, %d findings\n", static_cast<unsigned long long>(steps_), findings_);
        return findings_;
    }

    void finding(const std::string& what)
    {
        ++findings_;
        std::printf("finding: seed %llu step %llu: %s\n", static_cast<unsigned long long>(seed_),
                    static_cast<unsigned long long>(steps_), what.c_str());
        for (const std::string& done : recent_)
            std::printf("    after: %s\n", done.c_str());
        std::fflush(stdout);
    }

    // The seam: every modal box answered at random.
    void showMessage(const AnsiString& text) override
    {
        ++messages_[text.str().substr(0, text.str().find_first_of("0123456789"))];
    }

    void showError(const AnsiString& text) override
    {
        // Typed numbers that are not numbers reach the error box as the
        // conversion error; nothing else an operator does should.
        static const std::regex conversion("'.*' is not a valid integer value\\.", std::regex::extended);
        if (!std::regex_match(text.str(), conversion))
            finding("error box: " + text.str());
    }

    bool queryText(const AnsiString&, const AnsiString&, AnsiString& value) override
    {
        if (chance(10))
            return false;
        value = AnsiString(someText());
        return true;
    }

    bool chooseFile(const FileDialogRequest& request, AnsiString& fileName) override
    {
        if (chance(10))
            return false;
        if (request.save) {
            static const char* const names[] = {"guardado", "guardado.bin",      "Vuelos M\xC3\xA1laga.bin",
                                                "otro.BIN", "sin/carpeta/x.bin", ""};
            fileName = AnsiString(folder_ + "/" + pick(names));
            savedTo_ = withBin(fileName.str());
        } else {
            fileName = AnsiString(samples_[pickIndex(samples_.size())]);
        }
        return true;
    }

    bool askYesNo(const AnsiString&) override { return chance(2); }

    // A form's modal showing started: a few random actions on it.
    void modalStarted(TForm& form)
    {
        const int actions = 1 + static_cast<int>(pickIndex(25));
        for (int k = 0; k < actions && isShowingModal(form) && !timeUp(); ++k)
            step(form.Caption.get().str(), [&] { formAction(form); });
        if (isShowingModal(form) && form.ModalResult == mrNone)
            form.Close();
    }

private:
    using Clock = std::chrono::steady_clock;

    [[nodiscard]] bool timeUp() const { return Clock::now() >= deadline_; }

    bool chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(rng_) == 1; }
    std::size_t pickIndex(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[pickIndex(N)];
    }

    static std::string withBin(const std::string& name)
    {
        const fs::path p(name);
        return p.has_extension() ? name : name + ".bin";
    }

    // One step: the action, then every check. An error that gets here went
    // past the error box.
    template <class Action>
    void step(const std::string& where, Action&& action)
    {
        ++steps_;
        savedTo_.clear();
        guardar_ = false;
        const std::string before = main_->getNombreFichero().str();
        try {
            action();
        } catch (...) {
            finding("an error escaped the error box in " + where);
        }
        for (const std::string& broken : testsupport::brokenRules(*main_->getCompany()))
            finding("catalogue rule broken: " + broken);
        checkSaved(before);
    }

    // What the step is about to do, for the report of a finding.
    void did(std::string done)
    {
        recent_.push_back(std::to_string(steps_) + " " + std::move(done));
        if (recent_.size() > 12)
            recent_.pop_front();
    }

    // A file the step saved loads back, and saving that gives the same bytes.
    void checkSaved(const std::string& before)
    {
        std::string saved = savedTo_;
        if (saved.empty() && guardar_)
            saved = before;
        struct stat info = {};
        if (saved.empty() || ::stat(saved.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return;
        const std::string bytes = testsupport::readFile(saved);
        tCompany again;
        if (!again.cargar(saved)) {
            finding("a saved file does not load: " + saved);
            return;
        }
        const std::string copy = folder_ + "/.recheck.bin";
        if (!again.guardar(copy) || testsupport::readFile(copy) != bytes)
            finding("a saved file does not save back to the same bytes: " + saved);
        std::remove(copy.c_str());
        if (!chance(3))
            return;
        // Now and then what was saved joins the files to load.
        samples_.push_back(saved);
    }

    // The main window: one of its commands, now and then from the keyboard.
    void mainWindowAction()
    {
        TMenuItem* const items[] = {main_->Aadir1,   main_->Eliminar1,    main_->Aadir2,  main_->Eliminar2,
                                    main_->Guardar1, main_->GuardarComo1, main_->Cargar1, main_->CheckIn1};
        TMenuItem* item = pick(items);
        did("menu " + item->Caption.get().str());
        guardar_ = item == main_->Guardar1;
        if (item->Enabled)
            item->action()->trigger();
    }

    // One thing on a modal form: type into an edit, press a button, click a
    // grid cell, release the mouse over the window, or press a key.
    void formAction(TForm& form)
    {
        QWidget* client = form.client();
        const auto edits = client->findChildren<QLineEdit*>();
        const auto buttons = client->findChildren<QAbstractButton*>();
        const auto grids = client->findChildren<QTableWidget*>();
        if (chance(3)) {
            fillSensibly(form);
            return;
        }
        switch (pickIndex(8)) {
        case 0:
        case 1:
        case 2:
            if (!edits.isEmpty()) {
                QLineEdit* edit = edits[static_cast<qsizetype>(pickIndex(static_cast<std::size_t>(edits.size())))];
                did("type into " + edit->accessibleName().toStdString());
                edit->clear();
                typeText(edit, QString::fromStdString(someText()));
            }
            break;
        case 3:
        case 4:
            if (!buttons.isEmpty()) {
                QAbstractButton* button =
                    buttons[static_cast<qsizetype>(pickIndex(static_cast<std::size_t>(buttons.size())))];
                did("click " + button->text().toStdString());
                if (button->isEnabled() && button->isVisible())
                    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            }
            break;
        case 5:
            if (!grids.isEmpty() && grids.front()->rowCount() > 0) {
                QTableWidget* grid = grids.front();
                const int row = static_cast<int>(pickIndex(static_cast<std::size_t>(grid->rowCount())));
                const int col = static_cast<int>(pickIndex(static_cast<std::size_t>(grid->columnCount())));
                did("click cell " + std::to_string(col) + "," + std::to_string(row));
                const QModelIndex cell = grid->model()->index(row, col);
                grid->scrollTo(cell);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            }
            break;
        case 6: {
            // Mostly over where a seat map stands: 30-pixel squares from y = 120.
            const int x = chance(4) ? static_cast<int>(pickIndex(700)) - 50 : 3 + static_cast<int>(pickIndex(300));
            const int y = chance(4) ? static_cast<int>(pickIndex(700)) - 50 : 120 + static_cast<int>(pickIndex(300));
            const Qt::MouseButton button = chance(5) ? Qt::RightButton : Qt::LeftButton;
            did("release at " + std::to_string(x) + "," + std::to_string(y));
            QTest::mouseRelease(client, button, {}, QPoint(x, y));
            break;
        }
        default: {
            static const Qt::Key keys[] = {Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,
                                           Qt::Key_Down, Qt::Key_Space,   Qt::Key_Return, Qt::Key_Escape};
            const Qt::Key key = pick(keys);
            did("key " + QKeySequence(key).toString().toStdString());
            QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form.window();
            QTest::keyClick(target, key);
            break;
        }
        }
    }

    // A flight of the catalogue, or null when it is empty.
    tVuelo* someFlight()
    {
        tCompany& company = *main_->getCompany();
        if (company.numVuelos() == 0)
            return nullptr;
        return company.vueloEn(static_cast<unsigned>(pickIndex(static_cast<std::size_t>(company.numVuelos()))));
    }

    // What an operator who knows the catalogue would type, so that the walk
    // reaches bookings, check-ins and full flights and not only refusals.
    void fillSensibly(TForm& form)
    {
        if (auto* nuevo = dynamic_cast<TforNuevoVuelo*>(&form)) {
            static const char* const places[] = {"Madrid", "Roma", "M\xC3\xA1laga", "\xC5\x81\xC3\xB3\x64\xC5\xBA"};
            NewFlight f;
            f.origen = pick(places);
            f.destino = pick(places);
            f.horasSalida = std::to_string(pickIndex(24));
            f.id = std::to_string(1 + pickIndex(150));
            f.bajoCoste = chance(2);
            did("new flight " + f.id + (f.bajoCoste ? " low-cost" : ""));
            typeNewFlight(*nuevo, f);
            if (!chance(4))
                click(nuevo->botOk);
        } else if (auto* reservas = dynamic_cast<TforReservas*>(&form)) {
            const tVuelo* v = someFlight();
            did("book on " + (v != nullptr ? std::to_string(v->getId()) : std::string("nothing")));
            if (v != nullptr) {
                // The stored texts as the window shows them, typed back.
                type(reservas->ediOri, toQString(AnsiString(v->getOrigen())).toStdString());
                type(reservas->ediDes, toQString(AnsiString(v->getDestino())).toStdString());
            }
            click(reservas->botBuscar);
            if (table(reservas->grid)->rowCount() > 0)
                clickCell(reservas->grid, 0,
                          1 + static_cast<int>(pickIndex(static_cast<std::size_t>(table(reservas->grid)->rowCount()))));
            click(reservas->botOk);
        } else if (auto* checkIn = dynamic_cast<TforCheckIn*>(&form)) {
            const tVuelo* v = someFlight();
            const std::string id = v != nullptr ? std::to_string(v->getId()) : "1";
            const std::string numero = std::to_string(pickIndex(8));
            did("check in " + id + " " + numero);
            type(checkIn->ediIdV, id);
            type(checkIn->ediIdLoc, numero);
            click(checkIn->botBuscar);
            if (v != nullptr && v->getAvion() != nullptr) {
                const auto* asientos = v->getAvion()->getAsientos();
                const int across = static_cast<int>(std::min<std::uint32_t>(asientos->getFilas(), 20));
                const int down = static_cast<int>(std::min<std::uint32_t>(asientos->getColumnas(), 20));
                if (across > 0 && down > 0) {
                    const QPoint at = centre(across, static_cast<int>(pickIndex(static_cast<std::size_t>(across))),
                                             static_cast<int>(pickIndex(static_cast<std::size_t>(down))));
                    releaseAt(form, at.x(), at.y());
                }
            }
        }
    }

    // What the operator types: numbers of every size, letters, accents,
    // texts Windows-1252 lacks, nothing at all.
    std::string someText()
    {
        switch (pickIndex(12)) {
        case 0: return std::to_string(pickIndex(10));
        case 1: return std::to_string(pickIndex(200));
        case 2: return std::to_string(static_cast<long long>(pickIndex(2000)) - 1000);
        case 3: return "99999999999";
        case 4: return "-2147483648";
        case 5: return "2147483647";
        case 6: return "Madrid";
        case 7: return "M\xC3\xA1laga";
        case 8: return "\xC5\x81\xC3\xB3\x64\xC5\xBA"; // Łódź
        case 9: return "";
        case 10: return "abc";
        default: return std::to_string(pickIndex(5)) + " ";
        }
    }

    // Sound, damaged and hostile files to load, the robustness tests' own,
    // and names that hold no regular file.
    void makeSamples()
    {
        for (const testsupport::SampleFile& sample : testsupport::sampleFiles()) {
            const std::string path = folder_ + "/" + sample.file;
            testsupport::writeFile(path, sample.bytes);
            samples_.push_back(path);
        }
        for (const testsupport::NamedPath& name : testsupport::namesOfNoRegularFile(folder_))
            samples_.push_back(name.path);
    }

    const std::uint64_t seed_;
    std::mt19937_64 rng_;
    const Clock::time_point deadline_;
    const std::string folder_;
    std::vector<std::string> samples_;
    std::deque<std::string> recent_;
    std::string savedTo_;
    bool guardar_ = false;
    std::uint64_t steps_ = 0;
    int findings_ = 0;
    std::map<std::string, int> messages_;
    testsupport::TestedMainWindow* main_ = nullptr;
    DialogSeam* previousSeam_ = nullptr;
    QtMessageHandler previousHandler_ = nullptr;
    ModalForms modalForms_{[this](TForm& form) { modalStarted(form); }};
};

void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && theMonkey != nullptr)
        theMonkey->finding("Qt: " + text.toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: monkey SECONDS [SEED]\n");
        return 2;
    }
    const double seconds = std::strtod(argv[1], nullptr);
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : std::random_device{}();
    setUpProgram();
    Application->Initialize();
    const testsupport::TempFolder folder;
    if (folder.path().empty()) {
        std::fprintf(stderr, "monkey: no scratch folder\n");
        return 2;
    }
    std::printf("seed %llu, %.0f s, files in %s\n", static_cast<unsigned long long>(seed), seconds,
                folder.path().c_str());
    std::fflush(stdout);
    int findings = 0;
    {
        Monkey monkey(seed, seconds, folder.path().string());
        findings = monkey.run();
    }
    return findings == 0 ? 0 : 1;
}
