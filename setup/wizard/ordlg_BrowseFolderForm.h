#pragma once
// TBrowseFolderForm: the browse-for-folder window, over the machine's
// folders (never the host's: the drive that shows the host, Z:, is left
// out). The tree lists the drives and opens a folder's subfolders when the
// folder is selected. Selecting a folder puts its path into the directory
// field and the path edit (unless the user is typing there); typing in the
// edit selects the deepest existing folder of the typed path and keeps the
// typed text as the directory. The create-folder button shows while OK can
// be pressed: it asks for a name (when the edit holds an existing folder,
// or there is no edit) and appends it to the directory, or else takes the
// typed path; creates that folder with its parents, marks CreatedFolder
// and presses OK.

#include <map>
#include <set>
#include <string>

#include "vcl/forms/form.h"
#include "vcl/forms/keys.h"

class TTreeView;
class TTreeNode;
class TEdit;
class TButton;

class TBrowseFolderForm : public TForm {
public:
    explicit TBrowseFolderForm(TComponent* owner);
    std::string ClassName() const override { return "TBrowseFolderForm"; }

    // Shows the wanted extras and selects the deepest existing folder of
    // `directory`.
    void Prepare(const std::string& directory, bool showCreateButton, bool showPathEdit);
    // The directory field: the selected or typed folder.
    const std::string& Directory() const { return directory_; }
    bool CreatedFolder() const { return createdFolder_; }
    // The selected folder's path ("" when none).
    std::string SelectedPath() const;
    // Selects the deepest existing folder of `path` (a drive root as
    // "C:\"); false when no drive of the tree holds it.
    bool SelectPath(const std::string& path);

    TTreeView* FolderTree() const { return tree_; }
    TEdit* PathEdit() const { return edit_; }
    TButton* CreateFolderButton() const { return createButton_; }
    TButton* OKButton() const { return okButton_; }

    // Handlers of the declaration.
    void FolderTreeChange(TObject* sender, TTreeNode* node);
    void PathEditKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
    void CreateFolderBtnClick(TObject* sender);

private:
    void FillChildren(TTreeNode* node);
    void ShowSelectionState();

    TTreeView* tree_;
    TEdit* edit_;
    TButton* createButton_;
    TButton* okButton_;
    std::map<const TTreeNode*, std::string> paths_;
    std::set<const TTreeNode*> filled_;
    std::string directory_;
    bool showCreateButton_ = true;
    bool showPathEdit_ = true;
    bool createdFolder_ = false;
    bool typing_ = false;
};

void RegisterBrowseFolderFormClass();
