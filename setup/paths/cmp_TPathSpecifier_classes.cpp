/*
 * Declares the path specifier classes to the class registry and appends the concrete kinds to
 * PathSpecifierClasses in three groups: core, shell folders, then the second folder set. Each
 * class is declared with DeclareClass against its parent and passed to RegisterClass. Only the
 * kinds also go through RegisterSpecifierClass. The bases TCustomPathSpecifier, TPathSpecifier,
 * TStandardPathSpecifier, TpsShellFolder and TpsWordOptionFolder are registered as classes only,
 * so EnsureSpecifiers never creates them. The order of the calls here is the order in which
 * EnsureSpecifiers creates instances.
 */
#include "paths/cmp_TPathSpecifier_classes.h"

#include "paths/pathSpecifiers_Office.h"
#include "paths/pathSpecifiers_windows.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "vcl/classes/class_builder.h"

namespace {

// Used only for the core kinds, each a direct child of TStandardPathSpecifier. The other groups
// spell out the parent, because some derive from TpsShellFolder or TpsWordOptionFolder.
template <class T>
void RegisterStandardKind(const char* name) {
    RegisterSpecifierClass(&RegisterClass(DeclareClass<T, TStandardPathSpecifier>(name)));
}

void RegisterCoreSpecifiers() {
    RegisterClass(DeclareClass<TCustomPathSpecifier, TComponent>("TCustomPathSpecifier"));
    // TPathSpecifier is the only class here that publishes properties: Description, with the same
    // default text as its member initializer, and the OnGetPath event. A form can then store both.
    RegisterClass(DeclareClass<TPathSpecifier, TCustomPathSpecifier>("TPathSpecifier")
                      .String("Description", &TPathSpecifier::Description, &TPathSpecifier::SetDescription,
                              "My cool new path specifier")
                      .Event<TGetPathEvent>("OnGetPath", &TPathSpecifier::OnGetPath, &TPathSpecifier::SetOnGetPath));
    RegisterClass(DeclareClass<TStandardPathSpecifier, TCustomPathSpecifier>("TStandardPathSpecifier"));
    // These 14 calls, in this order, are the first 14 entries of PathSpecifierClasses; reordering
    // them changes the order in which specifiers are created.
    RegisterStandardKind<TpsBDEDLL>("TpsBDEDLL");
    RegisterStandardKind<TpsCommonFiles>("TpsCommonFiles");
    RegisterStandardKind<TpsContainerArchiveFile>("TpsContainerArchiveFile");
    RegisterStandardKind<TpsContainerDestDir>("TpsContainerDestDir");
    RegisterStandardKind<TpsDesktopMenu>("TpsDesktopMenu");
    RegisterStandardKind<TpsInstallSource>("TpsInstallSource");
    RegisterStandardKind<TpsMainInstall>("TpsMainInstall");
    RegisterStandardKind<TpsProgramFiles>("TpsProgramFiles");
    RegisterStandardKind<TpsProgramMenu>("TpsProgramMenu");
    RegisterStandardKind<TpsStartMenu>("TpsStartMenu");
    RegisterStandardKind<TpsStartupMenu>("TpsStartupMenu");
    RegisterStandardKind<TpsSystem>("TpsSystem");
    RegisterStandardKind<TpsMainArchiveFile>("TpsMainArchiveFile");
    RegisterStandardKind<TpsWindow>("TpsWindow");
}


void RegisterWindowsSpecifiers() {
    // The shell folder base is declared ahead of the 14 kinds below that derive from it, and it is
    // not added as a kind.
    RegisterClass(DeclareClass<TpsShellFolder, TStandardPathSpecifier>("TpsShellFolder"));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsPrinters, TpsShellFolder>("TpsPrinters")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsRecent, TpsShellFolder>("TpsRecent")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsSendTo, TpsShellFolder>("TpsSendTo")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsStartup, TpsShellFolder>("TpsStartup")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsControlPanel, TpsShellFolder>("TpsControlPanel")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsFavorites, TpsShellFolder>("TpsFavorites")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsBitBucket, TpsShellFolder>("TpsBitBucket")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsCookies, TpsShellFolder>("TpsCookies")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsCommonAltStartup, TpsShellFolder>("TpsCommonAltStartup")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsCommonStartup, TpsShellFolder>("TpsCommonStartup")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsCommonDesktopDirectory, TpsShellFolder>("TpsCommonDesktopDirectory")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsCommonFavorites, TpsShellFolder>("TpsCommonFavorites")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsCommonPrograms, TpsShellFolder>("TpsCommonPrograms")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsCommonStartMenu, TpsShellFolder>("TpsCommonStartMenu")));
    // Quick launch derives from TStandardPathSpecifier directly, yet it is the 15th kind of this
    // group.
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsQuickLaunchMenu, TStandardPathSpecifier>("TpsQuickLaunchMenu")));
}

void RegisterOfficeSpecifiers() {
    // The base of three of the six kinds in this group is registered as a class only.
    RegisterClass(DeclareClass<TpsWordOptionFolder, TStandardPathSpecifier>("TpsWordOptionFolder"));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsOfficeUserTemplates, TStandardPathSpecifier>("TpsOfficeUserTemplates")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsOfficeWorkgroupTemplates, TStandardPathSpecifier>("TpsOfficeWorkgroupTemplates")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsOfficeClipartDirectory, TpsWordOptionFolder>("TpsOfficeClipartDirectory")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsOfficeStartupDirectory, TpsWordOptionFolder>("TpsOfficeStartupDirectory")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsOfficeToolsDirectory, TpsWordOptionFolder>("TpsOfficeToolsDirectory")));
    RegisterSpecifierClass(&RegisterClass(DeclareClass<TpsOfficeFavoritesDirectory, TStandardPathSpecifier>("TpsOfficeFavoritesDirectory")));
}

}  // namespace

void RegisterPathSpecifierClasses() {
    // This order fixes the 14 + 15 + 6 = 35 entries of PathSpecifierClasses.
    RegisterCoreSpecifiers();
    RegisterWindowsSpecifiers();
    RegisterOfficeSpecifiers();
}
