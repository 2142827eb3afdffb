/*
 * Builds the setup program's main form. The constructor registers every class a declaration may
 * name, then loads the form's contents from a declaration file beside the executable when one
 * exists, or otherwise from the one embedded at build time. The components named in the
 * declaration exist once the constructor returns. Register publishes TForm1 together with its
 * handler method, so the declaration can bind an event to that method by name.
 */
#include "driver/MainUnit.h"

#include "decoration/routines_RegisterDecoration.h"
#include "install/cmp_TInstall_classes.h"
#include "translation/routines_RegisterTranslation.h"
#include "vcl/classes/class_builder.h"
#include "vcl/classes/form_declaration.h"
#include "vcl/classes/form_reader.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/forms/application.h"
#include "vcl/forms/forms_registration.h"
#include "vcl/system/exception.h"
#include "vcl/system/file_name_parts.h"
#include "win32/shell/change_notify.h"
#include "wizard/routines_RegisterWizard.h"

// The product's declaration, embedded at build time.
extern const char kMainUnitForm[];

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    RegisterFormsClasses();
    RegisterDecorationClasses();
    RegisterTranslatorClasses();
    RegisterInstallClasses();
    RegisterWizardClasses();
    // This runs before either declaration is read, because the declaration binds Install1's event
    // to a TForm1 method by name.
    Register();
    const std::string own = OwnDeclarationPath();
    if (!FileExists(own)) {
        ReadFormDeclaration(this, kMainUnitForm);
        return;
    }
    try {
        // Only the file on disk is wrapped: an error in the embedded declaration propagates
        // unchanged. A file error is rethrown with the path in front, for example
        // "C:\Setup\QuilleryInstall.dfm: <reason>".
        ReadFormDeclaration(this, ReadWholeFile(own));
    } catch (const Exception& e) {
        throw Exception(own + ": " + e.Message());
    }
}

std::string TForm1::OwnDeclarationPath() { return ChangeFileExt(Application->ExeName(), ".dfm"); }

void TForm1::Register() {
    // The static guard lets a second TForm1 be constructed without registering the class twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterClass(DeclareClass<TForm1, TForm>("TForm1").Method<TNotifyEvent>(
        "Install1AfterNotifyGoodInstall", &TForm1::Install1AfterNotifyGoodInstall));
}

void TForm1::Install1AfterNotifyGoodInstall(TObject* sender) {
    (void)sender;
    // The shell is told that file associations changed. SHCNF_FLUSHNOWAIT flushes the notification
    // without waiting for the shell to process it.
    win32::SHChangeNotify(win32::SHCNE_ASSOCCHANGED, win32::SHCNF_FLUSHNOWAIT, nullptr, nullptr);
}
