#pragma once
// TForm1: the setup program's main form, a gradient backdrop with the
// product's raised label. Its declaration (MainUnit.dfm, made at build time
// from MainUnit.dfm.in with the translator's languages) holds the whole
// installation: the install component Install1, the
// translator, the path specifiers, the groups, directories and files, the
// Start-menu links, the registry keys and the net location. Loading it
// brings the installation into being; Install1 then runs it when the form
// is first activated.

#include "vcl/forms/form.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);
    std::string ClassName() const override { return "TForm1"; }

    // Install1's OnAfterNotifyGoodInstall: file associations changed (the
    // ".qpx" class), so the shell refreshes its icons.
    void Install1AfterNotifyGoodInstall(TObject* sender);

private:
    static void Register();
};
