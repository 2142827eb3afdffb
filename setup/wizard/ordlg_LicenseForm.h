#pragma once
// TLicenseForm: the license agreement in a read-only rich-text box
// (Agreement); "Accept >" goes on, Cancel ends the setup.

#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/routines_FormRegistries.h"

class TRichEdit;

class TLicenseForm : public TBaseInstallForm {
public:
    explicit TLicenseForm(TComponent* owner);
    std::string ClassName() const override { return "TLicenseForm"; }
    static const TFormClass& FormClass();
    TRichEdit* Agreement() const { return agreement_; }

private:
    TRichEdit* agreement_;
};
