// Pictures of the four windows for the operator's guide, taken from the
// program's own forms on Qt's offscreen platform:
//   screenshots <folder>   writes main-window.png, new-flight.png,
//                          reservations.png and check-in.png there.
// The catalogue comes from a data file written byte by byte, loaded through
// Archivos > Cargar, so the seat map has a known size; each dialog is opened
// from its menu command and driven with real key and mouse events.
#include "platform/Platform.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Operator.h"
#include "testsupport/ScriptedDialogs.h"
#include "ui/Program.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforCheckIn.h"
#include "ui/UforReservas.h"
#include "ui/UforZorvik4.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

QString folder;
bool failed = false;

void save(const QPixmap& picture, const char* name)
{
    const QString file = folder + QLatin1Char('/') + QLatin1String(name);
    if (!picture.save(file, "PNG")) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file));
        failed = true;
    }
}

// Five flights from Madrid to Roma, one company name stored by the old
// platform in Windows-1252; flight 12 has a 4 x 8 seat map, half checked in,
// and reservation 17 booked but not yet checked in.
std::string catalogueBytes()
{
    const auto flight = [](int id, bool lowCost, int hour, int minute, int hours, int minutes, std::string company,
                           int price) {
        return testsupport::flight(id)
            .lowCost(lowCost)
            .departure(hour, minute)
            .duration(hours, minutes)
            .price(price)
            .route("Madrid", "Roma")
            .company(std::move(company));
    };
    std::vector<testsupport::LocatorRecord> reservations;
    for (std::int32_t n = 0; n < 20; ++n)
        reservations.push_back({12, n, static_cast<std::uint8_t>(n < 16 ? 3 : 1)});
    return testsupport::dataFile({
                                     flight(12, false, 7, 45, 2, 30, "Iberia", 95)
                                         .seats(4, 8)
                                         .taken({0, 1, 2, 5, 8, 9, 12, 14, 15, 17, 20, 21, 24, 27, 29, 30})
                                         .booked(reservations),
                                     flight(18, true, 9, 10, 2, 20, "Vueling", 39),
                                     flight(27, false, 13, 30, 2, 25, "Vuelos de M\xE1laga", 120),
                                     flight(33, true, 18, 20, 2, 15, "Cielo Bajo", 25),
                                     flight(41, false, 21, 0, 2, 30, "Aerolíneas Zorvik", 150),
                                 })
        .str();
}

// The main window with its first menu open, as one picture.
QPixmap mainWithMenu(TforZorvik3& main)
{
    auto* bar = main.window()->findChild<QMenuBar*>();
    QAction* first = bar->actions().constFirst();
    QMenu* menu = first->menu();
    menu->popup(bar->mapToGlobal(bar->actionGeometry(first).bottomLeft()));
    if (!QTest::qWaitForWindowExposed(menu))
        failed = true;
    bar->setActiveAction(first);
    const QPixmap window = main.window()->grab();
    const QPixmap popup = menu->grab();
    const QPoint at = menu->pos() - main.window()->pos();
    QPixmap whole(std::max(window.width(), at.x() + popup.width()), std::max(window.height(), at.y() + popup.height()));
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    painter.drawPixmap(0, 0, window);
    painter.drawPixmap(at, popup);
    painter.end();
    menu->hide();
    return whole;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots <folder>\n");
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    setUpProgram();
    Application->Initialize();
    QTemporaryDir scratch;
    const std::string data = scratch.filePath(QStringLiteral("vuelos.bin")).toStdString();
    testsupport::writeFile(data, catalogueBytes());

    ScriptedDialogs dialogs;
    auto* main = new TforZorvik3(nullptr);
    main->Show();
    if (!QTest::qWaitForWindowExposed(main->window()))
        failed = true;
    dialogs.chooseFile(data);
    main->Cargar1->action()->trigger();
    save(mainWithMenu(*main), "main-window.png");

    dialogs.onModal([](TForm& form) {
        auto& d = static_cast<TforNuevoVuelo&>(form);
        typeNewFlight(d, {"Sevilla", "Múnich", "6", "30", "3", "10", "52", "Compañía del Sur", "70", true});
        save(d.window()->grab(), "new-flight.png");
    });
    main->Aadir1->action()->trigger();

    dialogs.onModal([](TForm& form) {
        auto& d = static_cast<TforReservas&>(form);
        type(d.ediOri, "Madrid");
        type(d.ediDes, "Roma");
        QTest::mouseClick(d.botBuscar->widget(), Qt::LeftButton);
        auto* table = static_cast<QTableWidget*>(d.grid->widget());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(2, 0)).center());
        save(d.window()->grab(), "reservations.png");
    });
    main->Aadir2->action()->trigger();

    dialogs.onModal([](TForm& form) {
        auto& d = static_cast<TforCheckIn&>(form);
        type(d.ediIdV, "12");
        type(d.ediIdLoc, "17");
        QTest::mouseClick(d.botBuscar->widget(), Qt::LeftButton);
        // The keyboard's frame on a free seat: Tab onto the map, three seats down.
        d.window()->activateWindow();
        if (!QTest::qWaitForWindowActive(d.window()))
            std::fprintf(stderr, "screenshots: the check-in window never became active\n");
        QTest::keyClick(d.window()->windowHandle(), Qt::Key_Tab);
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(d.window()->windowHandle(), Qt::Key_Down);
        save(d.window()->grab(), "check-in.png");
    });
    main->CheckIn1->action()->trigger();

    for (const std::string& text : dialogs.texts())
        std::printf("shown: %s\n", text.c_str());
    if (dialogs.pending() != 0) {
        std::fprintf(stderr, "screenshots: %zu steps were never reached\n", dialogs.pending());
        failed = true;
    }
    delete main;
    return failed ? 1 : 0;
}
