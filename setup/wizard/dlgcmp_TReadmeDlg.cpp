/*
 * Pairs the read-me dialog with its page form, the dmBeforeInstall manager type and Order 30, and
 * on property assignment copies the owned read-me lines into a TReadmeForm page.
 */
#include "wizard/dlgcmp_TReadmeDlg.h"

#include "vcl/forms/rich_edit.h"
#include "wizard/ordlg_ReadmeForm.h"

TReadmeDlg::TReadmeDlg(TComponent* owner) : TBaseInstallDlg(owner, TReadmeForm::FormClass(), dmBeforeInstall, -977, 30) {
    readmeText_ = new TStringList;
}

const TFormClass& TReadmeDlg::FormClass() const { return TReadmeForm::FormClass(); }

TReadmeDlg::~TReadmeDlg() { delete readmeText_; }

void TReadmeDlg::AssignDialogProperties() {
    TBaseInstallDlg::AssignDialogProperties();
    if (auto* page = dynamic_cast<TReadmeForm*>(Form())) page->Information()->Lines()->Assign(readmeText_);
}
