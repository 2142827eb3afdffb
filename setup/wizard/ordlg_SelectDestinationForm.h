#pragma once
// TSelectDestinationForm: the page where the user picks the installation
// directory. It shows its install object's destination (the install
// component, or the dialog's Container) in edDestDir; typing there makes
// the typed text the destination, an absolute path without a specifier
// (DestDirType nil); Browse opens the folder browser on the destination,
// creating it first when it does not exist (and removing it again, when
// still empty, after browsing), and a confirmed choice becomes the
// destination.

#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/routines_FormRegistries.h"

class TEdit;
class TGroupBox;

class TSelectDestinationForm : public TBaseInstallForm {
public:
    explicit TSelectDestinationForm(TComponent* owner);
    std::string ClassName() const override { return "TSelectDestinationForm"; }
    static const TFormClass& FormClass();

    TEdit* DestDirEdit() const { return edDestDir_; }
    TGroupBox* DirectoryBox() const { return gbDirectory_; }

    // Back unless first page; the directory box only when there is a
    // destination; the edit shows it.
    void RefreshPage() override;
    void edDestDirChange(TObject* sender);
    void BrowseBtnClick(TObject* sender);

private:
    // Shows `text` in the edit without taking it as typed.
    void ShowDestination(const std::string& text);

    TEdit* edDestDir_;
    TGroupBox* gbDirectory_;
    bool settingText_ = false;
};
