#pragma once

#include <QAccessibleWidget>

// What a screen reader is told of a form's window: a frame, or a dialog,
// modal while it is shown modally. Qt's own reading of a plain widget is a
// nameless filler. Reads the window, owns nothing.
class FormWindowAccessible final : public QAccessibleWidget {
public:
    explicit FormWindowAccessible(QWidget* window);

    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
};
