#include "platform/Busy.h"

#include "platform/Form.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>

TBusyNotice::TBusyNotice(TForm& form, const AnsiString& why) : form_(form), why_(why) {}

TBusyNotice::~TBusyNotice()
{
    if (!shown_)
        return;
    form_.Caption = caption_;
    QGuiApplication::restoreOverrideCursor();
}

void TBusyNotice::Show()
{
    if (!shown_) {
        shown_ = true;
        caption_ = form_.Caption;
        form_.Caption = caption_ + " (" + why_ + ")";
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
