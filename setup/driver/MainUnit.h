#pragma once
// TForm1: the setup program's main form, a gradient backdrop with the
// product's raised label. Its declaration (MainUnit.dfm, made at build time
// from MainUnit.dfm.in with the translator's languages) holds the whole
// installation: the install component Install1, the
// translator, the path specifiers, the groups, directories and files, the
// Start-menu links, the registry keys and the net location. Loading it
// brings the installation into being; Install1 then runs it when the form
// is first activated.
//
// The engine serves other installations too: a declaration file beside the
// program, named after it with the extension ".dfm" (QuilleryInstall.dfm
// beside QuilleryInstall.exe), replaces the built-in one. A build packs the
// program alone into setup.1, so such a declaration names its own file among
// the PresetupFiles to travel with the setup program. A declaration file
// that cannot be read raises an Exception naming the file and the reason.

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
    // Where a declaration that replaces the built-in one lies.
    static std::string OwnDeclarationPath();
};
