/*
 * The destination page shows the install object's destination path and lets the user change it by
 * typing or by browsing. Either way clears the destination type and stores the folder as DestDir.
 * settingText_ marks text that the code writes itself, so the edit's change handler does not store
 * it again.
 */
#include "wizard/ordlg_SelectDestinationForm.h"

#include "objects/cmp_TInstallContainer_install_driver.h"
#include "vcl/files/file_routines.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/std_controls.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/strutils.h"
#include "wizard/cmp_TOpenFolderDialog.h"
#include "wizard/routines_RegisterWizard.h"
#include "wizard/routines_FormParts.h"

extern const char kordlg_SelectDestinationFormForm[];

TSelectDestinationForm::TSelectDestinationForm(TComponent* owner) : TBaseInstallForm(owner, dmBeforeInstall, 45) {
    RegisterWizardClasses();
    SetInstallObject(InstallDriver());
    LoadPage(kordlg_SelectDestinationFormForm);
    edDestDir_ = &RequirePart<TEdit>(*this, "edDestDir");
    gbDirectory_ = &RequirePart<TGroupBox>(*this, "gbDirectory");
}

const TFormClass& TSelectDestinationForm::FormClass() {
    static const TFormClass formClass = MakeFormClass<TSelectDestinationForm>("TSelectDestinationForm");
    return formClass;
}

void TSelectDestinationForm::ShowDestination(const std::string& text) {
    settingText_ = true;
    edDestDir_->SetText(text);
    edDestDir_->SetSelStart(0);  // the path's beginning in view
    settingText_ = false;
}

void TSelectDestinationForm::RefreshPage() {
    settingText_ = true;
    if (BackBtn() != nullptr) BackBtn()->SetVisible(!IsFirstPage());
    const std::string path = InstallObject() != nullptr ? InstallObject()->GetDestPath() : std::string();
    // With no destination path, the directory group is hidden.
    gbDirectory_->SetVisible(!path.empty());
    edDestDir_->SetText(path);
    edDestDir_->SetSelStart(0);
    settingText_ = false;
    // Focus is moved only after settingText_ is cleared, so typing from then on reaches
    // edDestDirChange.
    FocusWhenShowing(ProceedBtn());
}

void TSelectDestinationForm::edDestDirChange(TObject*) {
    if (settingText_ || InstallObject() == nullptr) return;
    // Each change to the text is stored at once, with the type cleared first.
    InstallObject()->SetDestDirType(nullptr);
    InstallObject()->SetDestDir(edDestDir_->Text());
}

void TSelectDestinationForm::BrowseBtnClick(TObject*) {
    TInstallContainer* container = InstallObject();
    if (container == nullptr) return;
    const std::string path = container->GetDestPath();
    bool created = false;
    // The browser can only select a folder that exists.
    if (Trim(path).empty() || !DirectoryExists(path)) created = ForceDirectories(path);
    TOpenFolderDialog browser(nullptr);
    browser.SetDirectory(path);
    const bool chosen = browser.Execute();
    if (chosen) {
        container->SetDestDirType(nullptr);
        // The trailing backslash is dropped: "D:\Apps\" becomes "D:\Apps".
        container->SetDestDir(ExcludeTrailingBackslash(browser.Directory()));
        // ShowDestination sets settingText_, so the edit's change handler does not store the text
        // again.
        ShowDestination(container->DestDir());
    }
    // Only the folder itself, and only while empty; its parents stay.
    if (created) RemoveDir(path);
}
