/*
 * Edits the help window's position and size as four integers. The fields are filled from the
 * globals, and the form refuses to close until all four parse. The parsed values are then copied
 * back into the globals.
 */
#include "dialogs/WindowPositionSize.h"

#include "dialogs/DialogForm.h"
#include "model/HelpProject.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/message_dialogs.h"
#include "vcl/forms/std_controls.h"
#include "vcl/system/convert.h"

// The form, declared in WindowPositionSize.dfm beside this file.
extern const char kWindowPositionSizeForm[];

void TfrmWindowPositionSize::Register() {
    RegisterClass(DeclareClass<TfrmWindowPositionSize, TForm>("TfrmWindowPositionSize")
                      .Method<TCloseQueryEvent>("FormCloseQuery", &TfrmWindowPositionSize::FormCloseQuery));
}

TEdit& TfrmWindowPositionSize::LeftEdit() const { return DeclaredPart<TEdit>(*this, "edtLeft"); }
TEdit& TfrmWindowPositionSize::TopEdit() const { return DeclaredPart<TEdit>(*this, "edtTop"); }
TEdit& TfrmWindowPositionSize::WidthEdit() const { return DeclaredPart<TEdit>(*this, "edtWidth"); }
TEdit& TfrmWindowPositionSize::HeightEdit() const { return DeclaredPart<TEdit>(*this, "edtHeight"); }

// Short-circuits at the first field that does not parse, so the fields after it are not read.
bool TfrmWindowPositionSize::ReadValues(TValues& values) const {
    return TryStrToInt(LeftEdit().Text(), values.Left) && TryStrToInt(TopEdit().Text(), values.Top) &&
           TryStrToInt(WidthEdit().Text(), values.Width) && TryStrToInt(HeightEdit().Text(), values.Height);
}

void TfrmWindowPositionSize::FormCloseQuery(TObject*, bool& canClose) {
    // A close is allowed only when all four fields parse, and values_ then holds them. Otherwise
    // the message is shown and the form stays open.
    canClose = ReadValues(values_);
    if (!canClose) ShowMessage("Invalid number in form.");
}

void RunWindowPositionSize(THelpProject& project, TComponent* owner) {
    TGlobals& globals = project.Globals;
    TDialogForm<TfrmWindowPositionSize> form = CreateDialogForm<TfrmWindowPositionSize>(owner, kWindowPositionSizeForm);
    form->LeftEdit().SetText(IntToStr(globals.WindowLeft));
    form->TopEdit().SetText(IntToStr(globals.WindowTop));
    form->WidthEdit().SetText(IntToStr(globals.WindowWidth));
    form->HeightEdit().SetText(IntToStr(globals.WindowHeight));
    // The modal result is not checked; the values are copied back however the form closed.
    form->ShowModal();
    // values_ holds what FormCloseQuery parsed on the close it allowed.
    const TfrmWindowPositionSize::TValues& values = form->Values();
    globals.WindowLeft = values.Left;
    globals.WindowTop = values.Top;
    globals.WindowWidth = values.Width;
    globals.WindowHeight = values.Height;
}
