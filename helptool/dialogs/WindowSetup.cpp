/*
 * Lets the author pick the help window's page and header colours. Each panel shows one colour, and
 * clicking a panel opens the form's colour dialog. RunWindowSetup copies the globals' colours into
 * the panels before the modal run and back out after it.
 */
#include "dialogs/WindowSetup.h"

#include "dialogs/DialogForm.h"
#include "model/HelpProject.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/common_dialogs.h"
#include "vcl/forms/std_controls.h"

// The form, declared in WindowSetup.dfm beside this file.
extern const char kWindowSetupForm[];

void TfrmWindowSetup::Register() {
    using T = TfrmWindowSetup;
    // Click handlers are registered under the names the form declaration binds to the two panels.
    RegisterClass(DeclareClass<T, TForm>("TfrmWindowSetup")
                      .Method<TNotifyEvent>("pnlPageColorClick", &T::pnlPageColorClick)
                      .Method<TNotifyEvent>("pnlHeaderColorClick", &T::pnlHeaderColorClick));
}

TPanel& TfrmWindowSetup::HeaderColorPanel() const { return DeclaredPart<TPanel>(*this, "pnlHeaderColor"); }
TPanel& TfrmWindowSetup::PageColorPanel() const { return DeclaredPart<TPanel>(*this, "pnlPageColor"); }

void TfrmWindowSetup::pnlPageColorClick(TObject*) { ChooseColorOf(PageColorPanel()); }
void TfrmWindowSetup::pnlHeaderColorClick(TObject*) { ChooseColorOf(HeaderColorPanel()); }

void TfrmWindowSetup::ChooseColorOf(TPanel& panel) {
    // One colour dialog from the declaration serves both panels. It is preset each time to the
    // clicked panel's colour.
    auto& dialog = DeclaredPart<TColorDialog>(*this, "ColorDialog1");
    dialog.SetColor(panel.Color());
    if (dialog.Execute()) panel.SetColor(dialog.Color());
}

bool RunWindowSetup(THelpProject& project, TComponent* owner) {
    TGlobals& globals = project.Globals;
    TDialogForm<TfrmWindowSetup> setup = CreateDialogForm<TfrmWindowSetup>(owner, kWindowSetupForm);
    setup->PageColorPanel().SetColor(globals.PageColor);
    setup->HeaderColorPanel().SetColor(globals.HeaderColor);
    setup->ShowModal();
    // Read back whatever the close, so an untouched panel stores its original colour again.
    globals.PageColor = setup->PageColorPanel().Color();
    globals.HeaderColor = setup->HeaderColorPanel().Color();
    globals.Modified = true;
    return true;
}
