#pragma once
// TReadmeForm: the read-me page: information to read before installing, in
// a read-only rich-text box (Information).

#include "wizard/ordlg_BaseInstallForm.h"
#include "wizard/routines_FormRegistries.h"

class TRichEdit;

class TReadmeForm : public TBaseInstallForm {
public:
    explicit TReadmeForm(TComponent* owner);
    std::string ClassName() const override { return "TReadmeForm"; }
    static const TFormClass& FormClass();
    TRichEdit* Information() const { return information_; }

private:
    TRichEdit* information_;
};
