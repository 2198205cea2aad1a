// Two copies of the program on one data file, as two main windows: Guardar
// asks before it writes over what the other copy, or anyone, saved since
// this copy last loaded or saved that file, and No writes nothing.
#include "testsupport/MainWindowFixture.h"

#include "testsupport/Catalogue.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"

#include <QFileInfo>

#include <filesystem>
#include <memory>

#include <sys/stat.h>

namespace {

enum class Copy { First, Second, Anyone };
enum class Does { Cargar, TakeDamaged, Guardar, GuardarComo, Remove, CopyIdentical };

// One thing done to the file. For Guardar, the question it brings, if any,
// with its answer.
struct Step {
    Copy copy;
    Does does;
    const char* since = nullptr; // "se cargó" or "se guardó"; null: no question
    bool yes = false;
};

class OtherCopyTest : public testsupport::MainWindowFixture {
protected:
    // Both copies just started, and the file holds flights 1 and 2.
    void startBoth()
    {
        delete main;
        main = new testsupport::TestedMainWindow(nullptr);
        second.reset(new testsupport::TestedMainWindow(nullptr));
        std::vector<testsupport::FlightRecord> flights(2);
        flights[0].id = 1;
        flights[1].id = 2;
        std::filesystem::remove(file);
        testsupport::writeFile(file, testsupport::dataFile(flights).str());
    }

    testsupport::TestedMainWindow& window(Copy copy) { return copy == Copy::First ? *main : *second; }

    // Runs one step with the boxes scripted in script and checks what the
    // operator saw and what the file holds.
    void run(const Step& step, ScriptedDialogs& script)
    {
        const std::string before = testsupport::readFile(file);
        struct stat was = {};
        ::stat(file.c_str(), &was);
        script.clearShown();
        switch (step.does) {
        case Does::Remove: ASSERT_TRUE(std::filesystem::remove(file)); return;
        case Does::CopyIdentical: replaceByACopyOfItself(before); return;
        case Does::Cargar: expectShown(script, cargar(step.copy, script)); return;
        case Does::TakeDamaged:
            expectShown(script, takeTheFlightOfADamagedFile(step.copy, script));
            EXPECT_EQ(window(step.copy).getNombreFichero(), AnsiString(file)) << "the damaged file's name was taken";
            return;
        case Does::GuardarComo: expectShown(script, guardarComo(step.copy, script)); break;
        case Does::Guardar: expectShown(script, guardar(step, script)); break;
        }
        expectTheFileAfterASave(step, before, was);
    }

    // Each step does what the operator does and gives the boxes it shows.
    std::vector<Shown> cargar(Copy copy, ScriptedDialogs& script)
    {
        testsupport::TestedMainWindow& w = window(copy);
        script.chooseFile(file);
        choose(w.Cargar1);
        // Each copy then adds its own flight, so that the two save apart.
        (void)w.getCompany()->insertarVuelo(false, "Madrid", "Roma", tHora(9, 0), tHora(1, 0), "Iberia",
                                            copy == Copy::First ? 10 : 20, 90);
        return {kOpenDialog};
    }

    // Two flights counted as one, in another folder; its one flight taken.
    std::vector<Shown> takeTheFlightOfADamagedFile(Copy copy, ScriptedDialogs& script)
    {
        std::vector<testsupport::FlightRecord> flights(2);
        flights[0].id = 7;
        flights[1].id = 8;
        testsupport::writeFile(damaged, testsupport::dataFile(flights, 1).str());
        script.chooseFile(damaged);
        script.answerYes();
        choose(window(copy).Cargar1);
        return {kOpenDialog, Shown::message("Error. No se pudo cargar el fichero " + damaged + "."),
                Shown::question("El fichero " + damaged +
                                " está dañado. Se pudo leer 1 vuelo. ¿Desea sustituir los vuelos "
                                "actuales por ellos?")};
    }

    std::vector<Shown> guardarComo(Copy copy, ScriptedDialogs& script)
    {
        script.chooseFile(file);
        choose(window(copy).GuardarComo1);
        return {kSaveDialog};
    }

    // The question, when the step expects one, answered as it says.
    std::vector<Shown> guardar(const Step& step, ScriptedDialogs& script)
    {
        std::vector<Shown> shown;
        if (step.since) {
            step.yes ? script.answerYes() : script.answerNo();
            shown.push_back(Shown::question("El fichero " + file + " ha cambiado desde que " + step.since +
                                            ". ¿Desea sustituirlo por los vuelos actuales?"));
        }
        choose(window(step.copy).Guardar1);
        return shown;
    }

    // Anyone else puts a copy of the file, byte for byte, in its place.
    void replaceByACopyOfItself(const std::string& bytes)
    {
        testsupport::writeFile(file + ".copia", bytes);
        std::filesystem::rename(file + ".copia", file);
    }

    static void expectShown(const ScriptedDialogs& script, const std::vector<Shown>& expected)
    {
        EXPECT_EQ(script.shown(), expected);
        EXPECT_EQ(script.pending(), 0u);
    }

    // After Guardar or Guardar Como: No left the very file as it was, and
    // anything else wrote this copy's flights; nothing is left beside it.
    void expectTheFileAfterASave(const Step& step, const std::string& before, const struct stat& was)
    {
        struct stat is = {};
        ASSERT_EQ(::stat(file.c_str(), &is), 0);
        if (step.since && !step.yes) {
            EXPECT_EQ(testsupport::readFile(file), before) << "No wrote the file";
            EXPECT_EQ(is.st_ino, was.st_ino) << "No replaced the file";
        } else {
            EXPECT_EQ(std::optional(testsupport::readFile(file)),
                      testsupport::savedBytes(*window(step.copy).getCompany()))
                << "the save did not write this copy's flights";
        }
        EXPECT_EQ(testsupport::entriesOf(scratch.path()), std::set<std::string>{"vuelos.bin"})
            << "something was left beside the file";
    }

    const std::string file = path("vuelos.bin");
    const testsupport::TempFolder elsewhere;
    const std::string damaged = (elsewhere.path() / "dañado.bin").string();
    std::unique_ptr<testsupport::TestedMainWindow> second;
};

constexpr Copy A = Copy::First;
constexpr Copy B = Copy::Second;
const char* const kLoaded = "se cargó";
const char* const kSaved = "se guardó";

// Every order of loads and saves of the two copies, and of other writers.
TEST_F(OtherCopyTest, GuardarAsksExactlyWhenAnotherWriterSavedSince)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"both load, the first saves, then the second",
         {{A, Does::Cargar}, {B, Does::Cargar}, {A, Does::Guardar}, {B, Does::Guardar, kLoaded, false}}},
        {"both load, the second saves, then the first, who replaces it",
         {{A, Does::Cargar},
          {B, Does::Cargar},
          {B, Does::Guardar},
          {A, Does::Guardar, kLoaded, true},
          {A, Does::Guardar},
          {B, Does::Guardar, kSaved, false}}},
        {"one loads and saves twice, the other loads after and saves",
         {{A, Does::Cargar},
          {A, Does::Guardar},
          {A, Does::Guardar},
          {B, Does::Cargar},
          {B, Does::Guardar},
          {A, Does::Guardar, kSaved, false},
          {A, Does::Guardar, kSaved, true},
          {B, Does::Guardar, kSaved, false}}},
        {"each loads again after the other's save: never a question",
         {{A, Does::Cargar},
          {B, Does::Cargar},
          {A, Does::Guardar},
          {B, Does::Cargar},
          {B, Does::Guardar},
          {A, Does::Cargar},
          {A, Does::Guardar}}},
        {"Guardar Como over the other's file asks nothing, and the other asks next",
         {{A, Does::Cargar},
          {B, Does::Cargar},
          {B, Does::Guardar},
          {A, Does::GuardarComo},
          {A, Does::Guardar},
          {B, Does::Guardar, kSaved, false}}},
        {"flights taken from a damaged file keep what Guardar expects",
         {{A, Does::Cargar},
          {A, Does::TakeDamaged},
          {A, Does::Guardar},
          {B, Does::Cargar},
          {A, Does::TakeDamaged},
          {B, Does::Guardar},
          {A, Does::Guardar, kSaved, false}}},
        {"the file removed is written again without a question",
         {{A, Does::Cargar}, {Copy::Anyone, Does::Remove}, {A, Does::Guardar}, {A, Does::Guardar}}},
        {"the file replaced by a copy of itself asks",
         {{A, Does::Cargar},
          {Copy::Anyone, Does::CopyIdentical},
          {A, Does::Guardar, kLoaded, false},
          {A, Does::Guardar, kLoaded, true},
          {A, Does::Guardar}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBoth();
        // Each case's own script, so that a question one case missed costs no other.
        ScriptedDialogs own;
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k + 1));
            run(c.steps[k], own);
        }
    }
}

} // namespace
