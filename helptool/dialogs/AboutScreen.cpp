#include "dialogs/AboutScreen.h"
#include "dialogs/FileVersionText.h"

#include "dialogs/DialogForm.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/std_controls.h"
#include "win32/module.h"

// The form, declared in AboutScreen.dfm beside this file.
extern const char kAboutScreenForm[];

namespace {

// The product's icon is a navy tile with a white "Q" drawn by a panel, so
// that the box needs no picture file beside the program.

}  // namespace

void TfrmAbout::Register() {
    RegisterClass(DeclareClass<TfrmAbout, TForm>("TfrmAbout").Method<TNotifyEvent>("FormCreate", &TfrmAbout::FormCreate));
}

TLabel& TfrmAbout::VersionLabel() const { return DeclaredPart<TLabel>(*this, "lblVersion"); }

void TfrmAbout::FormCreate(TObject*) { VersionLabel().SetCaption(FileVersionText(win32::GetModuleFileName())); }

void ShowAbout(TComponent* owner) { CreateDialogForm<TfrmAbout>(owner, kAboutScreenForm)->ShowModal(); }
