#pragma once
// TBadInstallForm: the page that tells the user the software was not installed
// properly. Next and Finish both go on; on the last page Finish closes the
// wizard.

#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/routines_FormRegistries.h"

class TBadInstallForm : public TBaseInstallForm {
public:
    explicit TBadInstallForm(TComponent* owner);
    std::string ClassName() const override { return "TBadInstallForm"; }
    static const TFormClass& FormClass();
    // Back unless first page; Next unless last page, else Finish; the
    // visible one of the two focused.
    void RefreshPage() override;
};
