#pragma once

#include <QWidget>

#include <functional>

class TForm;

// A form's top-level window: its menu bar above its client area. Tells the
// form when the desktop closes it. Knows which form it is the window of,
// so that whatever meets only the Qt window reaches the form; owns nothing
// of it.
class FormWindow final : public QWidget {
public:
    FormWindow(TForm* form, std::function<void()> closing);

    [[nodiscard]] TForm* form() const { return form_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TForm* form_;
    std::function<void()> closing_;
};
