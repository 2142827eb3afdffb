/*
 * Builds the copy progress window from its declaration and finds its picture, label and two bars.
 * Each progress report is then mapped onto these controls, and Cancel goes to the base class's
 * CancelCopy.
 */
#include "wizard/ordlg_CopyFileForm.h"

#include "objects/cmp_TInstallContainer_parameters.h"
#include "vcl/forms/ext_controls.h"
#include "vcl/forms/progress_bar.h"
#include "vcl/forms/std_controls.h"
#include "vcl/classes/form_reader.h"
#include "wizard/routines_RegisterWizard.h"
#include "wizard/routines_FormParts.h"

extern const char kordlg_CopyFileFormForm[];

TCopyFileForm::TCopyFileForm(TComponent* owner) : TBaseDuringCopyForm(owner) {
    RegisterWizardClasses();
    GiveUniqueFormName(*this);
    ReadFormDeclaration(this, kordlg_CopyFileFormForm);
    transferBitmap_ = &RequirePart<TImage>(*this, "TransferBitmap");
    lblCopyingFile_ = &RequirePart<TLabel>(*this, "lblCopyingFile");
    progressBar1_ = &RequirePart<TProgressBar>(*this, "ProgressBar1");
    progressBar2_ = &RequirePart<TProgressBar>(*this, "ProgressBar2");
    DoCreate();
}

const TFormClass& TCopyFileForm::FormClass() {
    // The form class is made on the first call and shared by every later caller.
    static const TFormClass formClass = MakeFormClass<TCopyFileForm>("TCopyFileForm");
    return formClass;
}

void TCopyFileForm::UpdateProgress(TFileStatusParameter* fileStatus, TDownloadStatusParameter* downloadStatus) {
    // When both reports are given, the file report is used. When both are nullptr, the window only
    // repaints.
    if (fileStatus != nullptr) {
        transferBitmap_->SetVisible(false);
        progressBar2_->SetPosition(fileStatus->TotalPercentDone);
        progressBar1_->SetPosition(fileStatus->FilePercentDone);
        lblCopyingFile_->SetCaption(fileStatus->FileName);
    } else if (downloadStatus != nullptr) {
        transferBitmap_->SetVisible(true);
        // A download report leaves the lower bar where the last file report put it.
        progressBar1_->SetPosition(downloadStatus->PercentDone);
        lblCopyingFile_->SetCaption(downloadStatus->FileName);
    }
    // Repaints at once so each report shows before the next one comes.
    Repaint();
}

void TCopyFileForm::CancelBtnClick(TObject*) { CancelCopy(); }
