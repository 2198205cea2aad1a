#include "platform/Form.h"

#include "platform/AccessibleFactory.h"
#include "platform/AccessibleNames.h"
#include "platform/FormWindow.h"
#include "platform/FormWindowAccessible.h"
#include "platform/Menus.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The forms alive, oldest first.
std::vector<TForm*> liveForms;

DesignScale desktopScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return DesignScale::ForDesktopFont(QApplication::font(), screen != nullptr ? screen->logicalDotsPerInchY() : 96.0);
}

} // namespace

// The client area: background in the form's colour, then OnPaint; mouse releases.
class FormClient final : public QWidget {
public:
    FormClient(TForm* form, QWidget* parent) : QWidget(parent), form_(form) {}

protected:
    void paintEvent(QPaintEvent*) override { form_->paintClient(*this); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        form_->mouseReleased(event->button(), event->modifiers(), at.x(), at.y());
    }

private:
    TForm* form_;
};

TForm::TForm(TComponent* AOwner)
    : TControlHost(AOwner),
      Caption([this] { return fromQString(window_->windowTitle()); },
              [this](const AnsiString& v) { window_->setWindowTitle(toQString(v)); }),
      Left([this] { return window_->x(); },
           [this](const int& v) {
               window_->move(v, window_->y());
               resizeWindow();
           }),
      Top([this] { return window_->y(); },
          [this](const int& v) {
              window_->move(window_->x(), v);
              resizeWindow();
          }),
      Width([this] { return outerWidth_; },
            [this](const int& v) {
                outerWidth_ = v;
                resizeWindow();
            }),
      Height([this] { return outerHeight_; },
             [this](const int& v) {
                 outerHeight_ = v;
                 resizeWindow();
             }),
      ClientWidth([this] { return std::max(0, outerWidth_ - FrameWidth); },
                  [this](const int& v) {
                      outerWidth_ = v + FrameWidth;
                      resizeWindow();
                  }),
      ClientHeight([this] { return std::max(0, outerHeight_ - FrameHeight); },
                   [this](const int& v) {
                       outerHeight_ = v + FrameHeight;
                       resizeWindow();
                   }),
      Color([this] { return color_; },
            [this](const TColor& v) {
                color_ = v;
                client_->update();
            }),
      ModalResult([this] { return modalResult_; }, [this](const int& v) { setModalResult(v); }),
      Menu([this] { return menu_; },
           [this](TMainMenu* const& v) {
               menu_ = v;
               auto* layout = static_cast<QVBoxLayout*>(window_->layout());
               layout->setMenuBar(menu_ != nullptr ? menu_->createBar(window_) : nullptr);
               resizeWindow();
           }),
      fontScale_(desktopScale()),
      scale_(fontScale_),
      window_(new FormWindow(this, [this] { windowClosing(); })),
      client_(new FormClient(this, window_))
{
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);
    applyScale();
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    installAccessible<FormWindow, FormWindowAccessible>();
    liveForms.push_back(this);
}

TForm::~TForm()
{
    // Taking the form out first means MainForm() cannot return it while its window is being torn
    // down.
    std::erase(liveForms, this);
    destroying_ = true;
    // This deletes client_ too, as a child widget. Events raised meanwhile find destroying_ set
    // and stop before the handlers.
    delete window_;
    delete Canvas;
}

// As a destroying delete, this runs in place of the usual destructor call, so it must run the
// destructor and free the memory itself. The address of the whole object is taken first, because
// dynamic_cast needs the object alive. The destructor is virtual, so a derived form's parts go as
// well.
void TForm::operator delete(TForm* form, std::destroying_delete_t)
{
    void* whole = dynamic_cast<void*>(form);
    if (form->OnDestroy)
        dispatchEvent([form] { form->OnDestroy(form); });
    // From here on no event reaches the form's handlers: its parts are going.
    form->destroying_ = true;
    form->~TForm();
    ::operator delete(whole);
}

QWidget* TForm::window() const
{
    return window_;
}

QWidget* TForm::client() const
{
    return client_;
}

TForm* TForm::MainForm()
{
    return liveForms.empty() ? nullptr : liveForms.front();
}

void TForm::addControl(TControl* control)
{
    controls_.push_back(control);
}

void TForm::Loaded()
{
    // Controls with a negative TabOrder are left out of the chain. The stable sort lets controls
    // with equal TabOrder keep the order in which they were added: orders 2, -1, 0, 2 give the
    // third, the first, then the fourth.
    std::vector<TControl*> order;
    std::copy_if(controls_.begin(), controls_.end(), std::back_inserter(order),
                 [](const TControl* c) { return c->TabOrder >= 0; });
    std::stable_sort(order.begin(), order.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    // Qt takes the tab order as pairs, so each control is linked to the one before it; with fewer
    // than two controls nothing is linked.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
    if (!order.empty())
        order.front()->widget()->setFocus();
    nameControls(*window_, controls_);
    if (OnCreate)
        dispatchEvent([this] { OnCreate(this); });
}

// The forms were laid out for an 8-point sans font (11 pixels high); the
// system's own sans font at that size keeps the texts in their boxes, and
// grows and shrinks with them.
void TForm::applyScale()
{
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, scale_.TextPixels(11)));
    window_->setFont(font);
}

// The scale the desktop's font asks for, unless the window would then not
// fit on its screen's free area with a frame around it: then the largest
// that fits. Chosen while the form's place and size are set, before its
// controls stand on it, which keep the scale they were placed with.
void TForm::chooseScale(int barHeight)
{
    if (!controls_.empty())
        return;
    const int clientWidth = std::max(0, outerWidth_ - FrameWidth);
    const int clientHeight = std::max(0, outerHeight_ - FrameHeight);
    const QSize wanted(static_cast<int>(fontScale_.Pixels(clientWidth)) + FrameWidth,
                       static_cast<int>(fontScale_.Pixels(clientHeight)) + FrameHeight + barHeight);
    const QRect room = screenFor(QRect(window_->pos(), wanted))->availableGeometry();
    const DesignScale fitted = DesignScale::Fitting(fontScale_, clientWidth, clientHeight, room.width() - FrameWidth,
                                                    room.height() - FrameHeight - barHeight);
    if (fitted.Factor() == scale_.Factor())
        return;
    scale_ = fitted;
    applyScale();
}

const QScreen* TForm::screenFor(const QRect& outer) const
{
    if (const QScreen* screen = QGuiApplication::screenAt(outer.center()))
        return screen;
    return window_->screen() != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
}

void TForm::resizeWindow()
{
    const int clientWidth = std::max(0, outerWidth_ - FrameWidth);
    const int clientHeight = std::max(0, outerHeight_ - FrameHeight);
    const QWidget* bar = window_->layout()->menuBar();
    const int barHeight = bar != nullptr ? bar->sizeHint().height() : 0;
    chooseScale(barHeight);
    // Qt's menu bar does not wrap: the window widens until every item shows.
    const int barWidth = bar != nullptr ? bar->sizeHint().width() : 0;
    const int clientPixelsWide = static_cast<int>(scale_.Pixels(clientWidth));
    const int clientPixelsHigh = static_cast<int>(scale_.Pixels(clientHeight));
    client_->setMinimumSize(clientPixelsWide, clientPixelsHigh);
    const QSize size(std::max(clientPixelsWide, barWidth), clientPixelsHigh + barHeight);
    if (fixedSize_)
        window_->setFixedSize(size);
    else
        window_->resize(size);
    window_->layout()->activate();
}

// A window that would stand partly off its screen's free area is moved, as
// little as it takes, to stand inside it; one that fits stays where it was put.
void TForm::fitOnScreen()
{
    const QSize outer = window_->size() + QSize(FrameWidth, FrameHeight);
    const QRect at(window_->pos(), outer);
    const QRect room = screenFor(at)->availableGeometry();
    if (room.contains(at))
        return;
    const int x = std::max(room.left(), std::min(at.left(), room.right() + 1 - outer.width()));
    const int y = std::max(room.top(), std::min(at.top(), room.bottom() + 1 - outer.height()));
    window_->move(x, y);
}

void TForm::Show()
{
    fitOnScreen();
    window_->show();
}

void TForm::Close()
{
    window_->close();
}

void TForm::Repaint()
{
    client_->repaint();
}

int TForm::ShowModal()
{
    // A form already being shown modally is not shown a second time; the inner call returns mrNone
    // and leaves the running loop alone.
    if (modalLoop_ != nullptr)
        return mrNone;
    modalResult_ = mrNone;
    // A dialog of the main form, kept above it by the desktop, of the size
    // it was laid out for.
    const QPoint at = window_->pos();
    if (TForm* main = MainForm(); main != this)
        window_->setParent(main->window_, Qt::Dialog);
    else
        window_->setWindowFlag(Qt::Dialog);
    // Changing the parent or the window flags can lose the position, so the saved one is put back.
    window_->move(at);
    fixedSize_ = true;
    resizeWindow();
    window_->setWindowModality(Qt::ApplicationModal);
    fitOnScreen();
    window_->show();
    QEventLoop loop;
    modalLoop_ = &loop;
    // A handler run during show() may have set a result already, when there was no loop to end;
    // waiting then would need a second result.
    if (modalResult_ == mrNone)
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    window_->hide();
    window_->setWindowModality(Qt::NonModal);
    // Its Qt window is the form's own, never the main form's to delete.
    window_->setParent(nullptr, Qt::Dialog);
    return modalResult_;
}

void TForm::setModalResult(int result)
{
    // The result is stored even when no modal loop runs. Setting mrNone never ends a loop.
    modalResult_ = result;
    if (modalLoop_ != nullptr && result != mrNone)
        modalLoop_->exit(result);
}

void TForm::windowClosing()
{
    // A result set before the window closes is kept; only a close without one counts as mrCancel.
    if (modalLoop_ != nullptr && modalResult_ == mrNone)
        setModalResult(mrCancel);
}

void TForm::paintClient(QWidget& client)
{
    QPainter painter(&client);
    painter.fillRect(client.rect(), toQColor(color_, client.palette()));
    if (!OnPaint || destroying_)
        return;
    Canvas->beginPaint(&painter, &client.palette(), scale_);
    dispatchEvent([this] { OnPaint(this); });
    Canvas->endPaint();
}

void TForm::mouseReleased(int button, unsigned modifiers, int x, int y)
{
    if (!OnMouseUp || destroying_)
        return;
    const TMouseButton which = button == Qt::RightButton ? mbRight : button == Qt::MiddleButton ? mbMiddle : mbLeft;
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    const auto designX = static_cast<int>(scale_.Design(x));
    const auto designY = static_cast<int>(scale_.Design(y));
    dispatchEvent([=, this] { OnMouseUp(this, which, shift, designX, designY); });
}
