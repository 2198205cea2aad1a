#pragma once

// The windowing layer the forms are written against, on Qt 6 Widgets.
//
// A form is a class derived from TForm whose constructor reads like its
// form description: the form's own settings, then one line per control with
// its place in client pixels, its caption and its keyboard order, then the
// events bound to the form's own member functions, and last Loaded():
//
//   TforX::TforX(TComponent* AOwner) : TForm(AOwner)
//   {
//       Caption = "Título"; Left = 268; Top = 153; Width = 456; Height = 353;
//       ediOri = new TEdit(this, {136, 8, 121, 21}, 0);
//       botOk = new TButton(this, {88, 248, 75, 25}, "Ok", 1);
//       botOk->OnClick = bindHandler(this, &TforX::botOkClick);
//       OnPaint = bindHandler(this, &TforX::FormPaint);
//       Loaded();  // keyboard order, then OnCreate
//   }
//
// Width and Height are the outer size; the client area is that less
// FrameWidth x FrameHeight (a menu bar adds its own height above it).
// Handlers have the plain signatures of the events (TNotifyEvent,
// TMouseEvent, TSelectCellEvent). Every event reaches its handler through
// dispatchEvent: what escapes a handler ends in the error box
// (Application->HandleException; Application->OnException names the
// program's own error kinds) and the program goes on.
//
// Text: AnsiString bytes meet Qt text only in QtText.h: valid UTF-8 shows
// as UTF-8 and anything else as Windows-1252, and text from Qt comes back
// as Windows-1252 when that code page holds all of it, as UTF-8 otherwise.
// Modal boxes (ShowMessage, InputQuery, the file dialogs, the error box) go
// through one DialogSeam; tests install a scripted stand-in
// (testsupport/ScriptedDialogs.h) to record them and answer from a script.

#include "platform/Announce.h"
#include "platform/Application.h"
#include "platform/Busy.h"
#include "platform/CellGrid.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdControls.h"
#include "platform/StringGrid.h"
#include "text/AnsiString.h"
#include "text/Conversion.h"
#include "text/Exception.h"
