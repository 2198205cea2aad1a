// Every window on a 1366 x 768 screen, at the desktop's own font and at a
// 16-point one; this file runs twice, as it is and with QT_SCALE_FACTOR=2
// (683 x 384 logical pixels). Each window stands whole on the screen's free
// area with room for its frame, shows every control whole and apart, and
// every seat of the largest map a new flight gets takes a click.
#include "testsupport/MainWindowFixture.h"

#include "platform/FileDialogs.h"
#include "testsupport/CheckInFixture.h"
#include "testsupport/Operator.h"
#include "ui/UfoNuevoVuelo.h"
#include "ui/UforCheckIn.h"
#include "ui/UforReservas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include <filesystem>
#include <memory>
#include <ostream>

// The suite's name tells the two runs apart.
#ifndef ZORVIK_SMALL_SCREEN_SUITE
#define ZORVIK_SMALL_SCREEN_SUITE SmallScreenTest
#endif

using namespace Qt::StringLiterals;

namespace {

QRect room()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Whole on the free area, and small enough to stay so inside a frame.
void expectOnScreen(const QWidget& window)
{
    const QRect at(window.pos(), window.size());
    SCOPED_TRACE(window.windowTitle().toStdString());
    EXPECT_TRUE(room().contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    EXPECT_LE(window.width() + FrameWidth, room().width());
    EXPECT_LE(window.height() + FrameHeight, room().height());
}

// A form also stands where its frame fits.
void expectFormOnScreen(TForm& form)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
    expectOnScreen(*form.window());
    EXPECT_TRUE(room().contains(QRect(form.window()->pos(), form.window()->size() + QSize(FrameWidth, FrameHeight))));
}

// Whether the widget's text shows whole in it: a label as large as its text
// asks; an edit as high, and a button as high and as wide, as its font's
// letters with the frame the style draws around them.
bool textWhole(const QWidget& w)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        return label->width() >= label->sizeHint().width() && label->height() >= QFontMetrics(w.font()).height();
    const QFontMetrics metrics(w.font());
    const int frame = w.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &w);
    if (qobject_cast<const QLineEdit*>(&w) != nullptr)
        return w.height() - 2 * frame >= metrics.height();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        int indicator = 0;
        if (qobject_cast<const QPushButton*>(&w) == nullptr)
            indicator = w.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
                w.style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w);
        return w.height() >= metrics.height() &&
            w.width() - 2 * frame - indicator >= metrics.horizontalAdvance(button->text());
    }
    return true;
}

// Every control inside the client area, none on another, each one's text whole.
void expectLaidOut(TForm& form)
{
    std::vector<QWidget*> controls;
    for (QObject* child : form.client()->children())
        if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isHidden())
            controls.push_back(w);
    ASSERT_FALSE(controls.empty());
    const QRect client(QPoint(0, 0), form.client()->size());
    for (std::size_t a = 0; a < controls.size(); ++a) {
        SCOPED_TRACE(controls[a]->accessibleName().toStdString() + " " + controls[a]->metaObject()->className());
        EXPECT_TRUE(client.contains(controls[a]->geometry()));
        EXPECT_TRUE(textWhole(*controls[a]));
        for (std::size_t b = a + 1; b < controls.size(); ++b)
            EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                << "overlaps " << controls[b]->accessibleName().toStdString();
    }
}

// The desktop's own interface font, or DejaVu Sans at 16 points as a
// desktop's platform theme gives it to the application.
struct DesktopFont {
    const char* name;
    int points; // 0: the desktop's own
};

void PrintTo(const DesktopFont& font, std::ostream* out)
{
    *out << font.name;
}

class ZORVIK_SMALL_SCREEN_SUITE : public testsupport::MainWindowFixture,
                                  public ::testing::WithParamInterface<DesktopFont> {
protected:
    void SetUp() override
    {
        if (GetParam().points > 0)
            QApplication::setFont(QFont(u"DejaVu Sans"_s, GetParam().points));
        MainWindowFixture::SetUp();
        showMain();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        QApplication::setFont(saved_);
    }

private:
    const QFont saved_ = QApplication::font();
};

TEST_P(ZORVIK_SMALL_SCREEN_SUITE, TheMainWindowAndItsMenusFit)
{
    expectFormOnScreen(*main);
    auto* bar = main->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    for (QAction* menu : bar->actions())
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(menu))) << menu->text().toStdString();
}

TEST_P(ZORVIK_SMALL_SCREEN_SUITE, EachDialogFitsWholeWithEveryControlWholeAndApart)
{
    inDialog<TforNuevoVuelo>(main->Aadir1, [](TforNuevoVuelo& d) {
        expectFormOnScreen(d);
        expectLaidOut(d);
    });
    addFlight(3);
    inDialog<TforReservas>(main->Aadir2, [](TforReservas& d) {
        search(d, "Madrid", "Roma");
        expectFormOnScreen(d);
        expectLaidOut(d);
        // The flight found can be chosen with a click.
        clickCell(d.grid, 0, 1);
    });
    EXPECT_EQ(dialogs.texts().back(), "Vuelo 3 seleccionado.");
    inDialog<TforCheckIn>(main->CheckIn1, [](TforCheckIn& d) {
        expectFormOnScreen(d);
        expectLaidOut(d);
    });
}

// Five rows across and ten columns down, the largest map a new flight
// gets: a passenger per seat, each checked in by a click on the seat's
// middle as the window shows it.
TEST_P(ZORVIK_SMALL_SCREEN_SUITE, EverySeatOfTheLargestMapTakesAClick)
{
    constexpr int across = 5, down = 10;
    std::vector<testsupport::LocatorRecord> bookings;
    for (int n = 0; n < across * down; ++n)
        bookings.push_back({7, n, 1});
    ASSERT_TRUE(loadFlights(catalogue(), path("mapa.bin"), {knownFlight(7, false, across, down, bookings)}));
    inDialog<TforCheckIn>(main->CheckIn1, [&](TforCheckIn& d) {
        expectFormOnScreen(d);
        const DesignScale& scale = d.scale();
        const auto pixel = [&](long long design) { return static_cast<int>(scale.Pixels(design)); };
        testsupport::forEverySeat(across, down, [&](int i, int j) {
            search(d, "7", std::to_string(i * down + j));
            const QPoint corner = seatCorner(across, i, j);
            const QPoint middle((pixel(corner.x()) + pixel(corner.x() + kSeat)) / 2,
                                (pixel(corner.y()) + pixel(corner.y() + kSeat)) / 2);
            ASSERT_TRUE(QRect(QPoint(0, 0), d.client()->size()).contains(middle));
            ASSERT_TRUE(room().contains(d.client()->mapToGlobal(middle)));
            QTest::mouseClick(d.client(), Qt::LeftButton, {}, middle);
            const bool last = i == across - 1 && j == down - 1;
            ASSERT_EQ(dialogs.texts().back(), last ? "Asiento facturado, vuelo cerrado." : "Asiento facturado");
        });
    });
    EXPECT_EQ(catalogue().numVuelos(), 0); // every seat taken: the flight closed
}

// The open and save dialogs, as the program makes them, fit too; where the
// screen has room for them, their details show the four columns whole.
TEST_P(ZORVIK_SMALL_SCREEN_SUITE, FileDialogsFitAndShowTheirColumnsWhereThereIsRoom)
{
    ASSERT_TRUE(std::filesystem::create_directory(scratch.path() / "viajes"));
    testsupport::writeFile(path("catalogo de verano.bin"), "");
    ASSERT_TRUE(std::filesystem::is_regular_file(path("catalogo de verano.bin")));
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        std::unique_ptr<QFileDialog> dialog(makeFileDialog({save, "Ficheros binarios (*.bin)|*.BIN", "bin"}));
        dialog->setDirectory(QString::fromStdString(scratch.path().string()));
        dialog->setViewMode(QFileDialog::Detail);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        expectOnScreen(*dialog);
        auto* view = dialog->findChild<QTreeView*>(u"treeView"_s);
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* shown = view->model();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown->rowCount(view->rootIndex()) == 2; }));
        // At 16 points on 683 logical pixels there is no room: the columns scroll.
        const bool room = !(GetParam().points > 0 && dialog->devicePixelRatio() > 1);
        if (!room)
            continue;
        QHeaderView* header = view->header();
        EXPECT_LE(header->sectionViewportPosition(3) + header->sectionSize(3), view->viewport()->width());
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(column);
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
            for (int row = 0; row < 2; ++row) {
                const QModelIndex cell = shown->index(row, column, view->rootIndex());
                EXPECT_GE(view->visualRect(cell).width(), view->sizeHintForIndex(cell).width())
                    << cell.data().toString().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, ZORVIK_SMALL_SCREEN_SUITE,
                         ::testing::Values(DesktopFont{"DesktopsOwn", 0}, DesktopFont{"Points16", 16}),
                         [](const ::testing::TestParamInfo<DesktopFont>& font) {
                             return std::string(font.param.name);
                         });

} // namespace
