#pragma once

// Waiting for modal windows: the platform tells no one that a modal
// showing started, so tests see it as Qt does, from inside the modal loop.
#include <QObject>

#include <functional>

class QWidget;
class TForm;

// For its lifetime, runs the step on every form whose modal showing starts,
// from inside the form's modal loop once it is on screen. What the step
// lets escape ends in the error box, as an event handler's would.
class ModalForms final : public QObject {
public:
    explicit ModalForms(std::function<void(TForm&)> step);
    ~ModalForms() override;
    ModalForms(const ModalForms&) = delete;
    ModalForms& operator=(const ModalForms&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(TForm&)> step_;
};

// The form whose window this is; null for any other widget.
[[nodiscard]] TForm* formOfWindow(const QWidget* window);

// Whether the form is being shown modally: a form's window is modal for
// exactly the time of its modal showing.
[[nodiscard]] bool isShowingModal(const TForm& form);

// Runs the step once on the next modal window (a form, a box, a file
// dialog) of the given kind, from inside its modal loop once it is up.
void whenModal(std::function<void(QWidget&)> step, std::function<bool(QWidget&)> wanted = {});
