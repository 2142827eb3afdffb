#pragma once
// TOpenFolderDialog: lets the user choose a folder of the machine in the
// browse-for-folder window (ordlg_BrowseFolderForm.h), starting at
// Directory.
//
// Execute: false when cancelled. With the path edit shown, the directory
// field (the typed or selected folder) is created with its parents, so a
// typed folder that does not exist yet comes into being; without it, the
// selected folder is the answer. After the create-folder button the window
// opens again on the new folder and that run gives the answer.

#include <string>

#include "vcl/classes/component.h"

class TOpenFolderDialog : public TComponent {
public:
    explicit TOpenFolderDialog(TComponent* owner) : TComponent(owner) {}
    std::string ClassName() const override { return "TOpenFolderDialog"; }

    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& directory) { directory_ = directory; }
    bool ShowCreateButton() const { return showCreateButton_; }
    void SetShowCreateButton(bool show) { showCreateButton_ = show; }
    bool ShowPathEdit() const { return showPathEdit_; }
    void SetShowPathEdit(bool show) { showPathEdit_ = show; }

    bool Execute();

private:
    std::string directory_;
    bool showCreateButton_ = true;
    bool showPathEdit_ = true;
};
