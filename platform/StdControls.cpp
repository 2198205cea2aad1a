#include "platform/StdControls.h"

#include "platform/QtText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Qt lets the operator clear a radio button that has no siblings; a radio
// button is only cleared by another one of its group, so this one never is.
class LoneRadioButton final : public QRadioButton {
protected:
    void nextCheckState() override
    {
        if (!isChecked())
            setChecked(true);
    }
};

// Return and keypad Enter on the focused button click it, as Space does:
// the windows have no default button, so the key means this one. Held down,
// the key clicks once.
class ReturnPushButton final : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QPushButton::keyPressEvent(event);
            return;
        }
        event->accept();
        if (!event->isAutoRepeat())
            click();
    }
};

} // namespace

TLabel::TLabel(TControlHost* owner, const TBounds& bounds, const AnsiString& caption)
    : TControl(owner, new QLabel, bounds, -1),
      Caption([this] { return fromQString(label_->text()); },
              [this](const AnsiString& v) { label_->setText(toQString(v)); }),
      label_(static_cast<QLabel*>(widget()))
{
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Caption = caption;
    // Labels size themselves to their text, from the place given; the
    // system's font is wider than the one the forms were laid out with.
    label_->resize(label_->size().expandedTo(label_->sizeHint()));
}

TEdit::TEdit(TControlHost* owner, const TBounds& bounds, int tabOrder)
    : TControl(owner, new QLineEdit, bounds, tabOrder),
      Text([this] { return fromQString(edit_->text()); },
           [this](const AnsiString& v) { edit_->setText(toQString(v)); }),
      edit_(static_cast<QLineEdit*>(widget()))
{
    // An edit's caret has no position until first placed, and Qt places it
    // when Tab brings the focus to an empty edit, telling screen readers of
    // the caret before the focus: they take the edit as reached already and
    // say nothing of it. Placed now, Tab brings the focus alone.
    edit_->setCursorPosition(0);
    QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
        if (OnChange)
            raiseEvent([this] { OnChange(this); });
    });
}

TButton::TButton(TControlHost* owner, const TBounds& bounds, const AnsiString& caption, int tabOrder)
    : TControl(owner, new ReturnPushButton, bounds, tabOrder),
      Caption([this] { return fromQString(button_->text()); },
              [this](const AnsiString& v) {
                  button_->setText(toQString(v));
                  button_->setAccessibleName(button_->text());
              }),
      button_(static_cast<QPushButton*>(widget()))
{
    button_->setAutoDefault(false);
    button_->setDefault(false);
    Caption = caption;
    QObject::connect(button_, &QPushButton::clicked, button_, [this] {
        if (OnClick)
            raiseEvent([this] { OnClick(this); });
    });
}

TRadioButton::TRadioButton(TControlHost* owner, const TBounds& bounds, const AnsiString& caption, int tabOrder)
    : TControl(owner, new LoneRadioButton, bounds, tabOrder),
      Caption([this] { return fromQString(radio_->text()); },
              [this](const AnsiString& v) {
                  radio_->setText(toQString(v));
                  radio_->setAccessibleName(radio_->text());
              }),
      Checked([this] { return radio_->isChecked(); },
              [this](const bool& v) {
                  // An exclusive radio button refuses to clear itself.
                  radio_->setAutoExclusive(false);
                  radio_->setChecked(v);
                  radio_->setAutoExclusive(true);
              }),
      radio_(static_cast<QRadioButton*>(widget()))
{
    Caption = caption;
    QObject::connect(radio_, &QRadioButton::clicked, radio_, [this] {
        if (OnClick)
            raiseEvent([this] { OnClick(this); });
    });
}
