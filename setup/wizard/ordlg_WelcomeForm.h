#pragma once
// TWelcomeForm: the welcome page, with the advice to close other programs
// before the setup goes on.

#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/routines_FormRegistries.h"

class TWelcomeForm : public TBaseInstallForm {
public:
    explicit TWelcomeForm(TComponent* owner);
    std::string ClassName() const override { return "TWelcomeForm"; }
    static const TFormClass& FormClass();
};
