/*
 * Configures the copy progress dialog: it is registered in the during-copy registry, takes the
 * dmDuringCopyFiles default manager, and sets its size and bottom-centre placement.
 */
#include "wizard/dlgcmp_TCopyFile.h"

#include "wizard/ordlg_CopyFileForm.h"

TCopyFileDlg::TCopyFileDlg(TComponent* owner)
    : TCustomBaseInstallDlg(owner, &DuringCopyFormRegistry(), TCopyFileForm::FormClass(), dmDuringCopyFiles) {
    SetHeight(146);
    SetWidth(474);
    SetPosition(qdpBottomCenter);
    SetRelativeLeftOffset(0);
    SetRelativeTopOffset(30);
}

const TFormClass& TCopyFileDlg::FormClass() const { return TCopyFileForm::FormClass(); }
