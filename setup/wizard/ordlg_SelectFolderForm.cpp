/*
 * Fills the Start-menu folder page and writes the user's choice back into the main link group. The
 * constructor registers the wizard classes, binds the page to MainLinkGroup(), loads the embedded
 * declaration and looks up the edit and the list box it must contain. RefreshPage lists the
 * folders found under the Programs menu directory and puts the group's current folder, or else the
 * first listed one, into the edit. FolderListBoxClick only copies the chosen name into the edit;
 * FolderEditChange is the one step that writes the edit's text into the group.
 */
#include "wizard/ordlg_SelectFolderForm.h"

#include "integration/cmp_TInstallShellLink.h"
#include "paths/cmp_TPathSpecifier.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "paths/routines_ExpandPaths.h"
#include "support/routines_API.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/search.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/std_controls.h"
#include "vcl/system/file_name_parts.h"
#include "wizard/routines_RegisterWizard.h"
#include "wizard/routines_FormParts.h"

// The page's form declaration, embedded in the program at build time as NUL-terminated text, which
// LoadPage reads.
extern const char kordlg_SelectFolderFormForm[];

namespace {

// The folder below the Programs folder that `destDir` names, as typed:
// "\Tamsel Technologies\Tools" -> "Tamsel Technologies\Tools". (The whole
// path, not only its last part, so that showing the page keeps a nested
// folder.)
std::string FolderNameOf(const std::string& destDir) {
    // Every leading backslash is skipped, so "\\A" and "A" give the same name. An empty or
    // all-backslash DestDir gives an empty name, which RefreshPage then replaces with the first
    // listed folder.
    const size_t first = destDir.find_first_not_of('\\');
    // A trailing backslash is dropped too: "\A\" gives "A".
    return first == std::string::npos ? std::string() : ExcludeTrailingBackslash(destDir.substr(first));
}

}  // namespace

std::vector<std::string> ExistingProgramFolders() {
    std::vector<std::string> folders;
    // Any value of CurrentOS() other than the listed ones falls to default and returns before any
    // directory is searched.
    switch (CurrentOS()) {
        case oswin95:
        case oswinNT:
        case oswin2K:
        case oswin98:
        case oswinME:
        case oswinXP: break;
        default: return folders;
    }
    TSearchRec found;
    // A non-zero result means the search found nothing. No search is open then, so the empty list
    // is returned without FindClose.
    if (FindFirst(IncludeTrailingBackslash(GetProgramsMenuDir()) + "*.*", faDirectory, found) != 0) return folders;
    do {
        // Asking for faDirectory does not keep plain files out of the search, so the attribute is
        // tested again; the "." and ".." entries are skipped.
        if ((found.Attr & faDirectory) != 0 && found.Name != "." && found.Name != "..") folders.push_back(found.Name);
    } while (FindNext(found) == 0);
    FindClose(found);
    return folders;
}

// The classes are registered before LoadPage so that the reader can create the declared components
// and bind the handlers by name. RequirePart throws EComponentError when the declaration lacks
// either control, so both fields are set once construction succeeds.
TSelectFolderForm::TSelectFolderForm(TComponent* owner) : TBaseInstallForm(owner, dmBeforeInstall, 60) {
    RegisterWizardClasses();
    SetInstallObject(MainLinkGroup());
    LoadPage(kordlg_SelectFolderFormForm);
    folderEdit_ = &RequirePart<TEdit>(*this, "FolderEdit");
    folderListBox_ = &RequirePart<TListBox>(*this, "FolderListBox");
}

const TFormClass& TSelectFolderForm::FormClass() {
    static const TFormClass formClass = MakeFormClass<TSelectFolderForm>("TSelectFolderForm");
    return formClass;
}

bool TSelectFolderForm::SkipPage() { return InstallObject() == nullptr; }

void TSelectFolderForm::RefreshPage() {
    if (BackBtn() != nullptr) BackBtn()->SetVisible(!IsFirstPage());
    TStrings* items = folderListBox_->Items();
    // BeginUpdate and EndUpdate bracket the rebuild, so the list is refilled as one change.
    items->BeginUpdate();
    items->Clear();
    for (const std::string& folder : ExistingProgramFolders()) items->Add(folder);
    items->EndUpdate();
    std::string current;
    // Only a Programs-menu specifier makes DestDir relative to the Programs folder; under any
    // other specifier the path is not shown as a folder name.
    if (TInstallContainer* group = InstallObject();
        group != nullptr && dynamic_cast<TpsProgramMenu*>(group->DestDirType()) != nullptr)
        current = FolderNameOf(group->DestDir());
    // Example: a group with no folder and the folders "Accessories" and "Games" listed puts
    // "Accessories" in the edit. With an empty list the edit is left empty.
    if (current.empty() && items->Count() > 0) current = items->Strings(0);
    folderEdit_->SetText(current);
    FocusWhenShowing(ProceedBtn());
}

void TSelectFolderForm::FolderListBoxClick(TObject*) {
    const int index = folderListBox_->ItemIndex();
    if (index >= 0) folderEdit_->SetText(folderListBox_->Items()->Strings(index));
}

void TSelectFolderForm::FolderEditChange(TObject*) {
    TInstallContainer* group = InstallObject();
    if (group == nullptr) return;
    // The specifier is set before the path, so the new DestDir is read relative to the Programs
    // menu. Example: the edit text "Tools\Util" becomes DestDir "\Tools\Util", which FolderNameOf
    // turns back into "Tools\Util" on the next refresh.
    group->SetDestDirType(StandardPathSpecifiers().Find<TpsProgramMenu>());
    group->SetDestDir("\\" + folderEdit_->Text());
}

void TSelectFolderForm::FormResize(TObject*) {
    // FindPart returns nullptr for a spacer the declaration lacks, and that spacer is skipped.
    for (const auto& [name, height] : {std::pair{"Spacer1", 18}, {"Spacer2", 8}, {"Spacer3", 8}})
        if (auto* spacer = FindPart<TLabel>(*this, name)) spacer->SetHeight(height);
}
