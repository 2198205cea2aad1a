#pragma once

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/WindowFrame.h"
#include "text/AnsiString.h"

#include <new>
#include <vector>

class QEventLoop;
class QRect;
class QScreen;
class QWidget;
class TMainMenu;
class FormWindow;
class FormClient;

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// Outer size = client size + the frame (FrameWidth x FrameHeight). A form's
// Width and Height are its outer size, as the forms are laid out; the client
// area where controls stand and painting happens is that minus the frame. A
// menu bar, where there is one, sits above the client area and adds its own
// height to the window; a window too narrow for all its menu items is
// widened to show them (its client area then grows by as much).

// A window: a client area carrying controls, painted in Color, optionally a
// menu bar, and the events of its life, painting and mouse. Owns its
// controls, menu, canvas and Qt window. Forms are created with new; each
// form's constructor builds its controls, binds their events and ends with
// Loaded(), which raises OnCreate. `delete form` raises OnDestroy while the
// whole form is still alive, then destroys it.
class TForm : public TControlHost {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Raises OnDestroy before any destructor runs.
    void operator delete(TForm* form, std::destroying_delete_t);

    Property<AnsiString> Caption;
    Property<int> Left;
    Property<int> Top;
    Property<int> Width;  // outer
    Property<int> Height; // outer
    Property<int> ClientWidth;
    Property<int> ClientHeight;
    Property<TColor> Color;
    // Setting a result other than mrNone ends a modal showing with it.
    Property<int> ModalResult;
    Property<TMainMenu*> Menu;

    TCanvas* const Canvas = new TCanvas;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TMouseEvent OnMouseUp;

    // Shows the form and waits, handling events, until ModalResult is set
    // or the window is closed (mrCancel); hides it and returns the result.
    // Other windows take no input meanwhile. The form is then a dialog of
    // the main form, of a fixed size.
    int ShowModal();
    // Both showings keep the form at Left and Top unless it would not fit
    // on its screen's free area; then it is moved just enough to fit.
    void Show();
    // Like the caption bar's close button.
    void Close();
    // Paints the client area now, not later.
    void Repaint();

    // The Qt side, for the platform, tests and benchmarks.
    [[nodiscard]] QWidget* window() const override;
    [[nodiscard]] QWidget* client() const override;
    // Fixed as the form is made, from the desktop's interface font and, for
    // a form that would not fit on its screen so, from the screen's free
    // area: its sizes, places, drawing, mouse positions and text are in
    // design pixels.
    [[nodiscard]] const DesignScale& scale() const override { return scale_; }
    // True from the moment `delete` begins: events no longer reach handlers.
    [[nodiscard]] bool isDestroying() const override { return destroying_; }
    // The main form, which the others are dialogs of: the first form created
    // that is still alive; null when none is.
    [[nodiscard]] static TForm* MainForm();

    void addControl(TControl* control) override;

protected:
    // The last step of every form's constructor: keyboard order, accessible
    // names for the controls without a caption, then OnCreate.
    void Loaded();

private:
    friend class FormClient;
    void applyScale();
    void chooseScale(int barHeight);
    [[nodiscard]] const QScreen* screenFor(const QRect& outer) const;
    void resizeWindow();
    void fitOnScreen();
    void paintClient(QWidget& client);
    void mouseReleased(int button, unsigned modifiers, int x, int y);
    void windowClosing();
    void setModalResult(int result);

    DesignScale fontScale_;
    DesignScale scale_;
    FormWindow* window_;
    FormClient* client_;
    TMainMenu* menu_ = nullptr;
    std::vector<TControl*> controls_;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    TColor color_ = clBtnFace;
    bool fixedSize_ = false;
    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    bool destroying_ = false;
};
