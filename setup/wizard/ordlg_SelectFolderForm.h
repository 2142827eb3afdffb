#pragma once
// TSelectFolderForm: the page where the user names the Start-menu folder
// of the program's icons, the main link group's DestDir. It lists the
// folders that exist in the user's Programs folder; choosing one, or
// typing, sets the group's folder ("\" followed by the text; an empty
// text is the Programs folder itself). Without a main link group the page
// has nothing to set and the wizard passes over it.

#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/routines_FormRegistries.h"

class TEdit;
class TListBox;
class TLabel;

class TSelectFolderForm : public TBaseInstallForm {
public:
    explicit TSelectFolderForm(TComponent* owner);
    std::string ClassName() const override { return "TSelectFolderForm"; }
    static const TFormClass& FormClass();

    TEdit* FolderEdit() const { return folderEdit_; }
    TListBox* FolderListBox() const { return folderListBox_; }

    // True without an install object (no main link group).
    bool SkipPage() override;
    // Back unless first page; the existing folders; the current folder
    // name (the first existing folder when there is none).
    void RefreshPage() override;
    void FolderEditChange(TObject* sender);
    void FolderListBoxClick(TObject* sender);
    void FormResize(TObject* sender);

private:
    TEdit* folderEdit_;
    TListBox* folderListBox_;
};

// The folders in the current user's Programs folder of the Start menu, on
// the Windows versions that have one (empty on others).
std::vector<std::string> ExistingProgramFolders();
