#pragma once
// TInstallStatusForm: the small borderless window that says what the
// setup is doing (one line beside an icon); the install-status dialog
// sizes it to its text.

#include "wizard/ordlg_BaseQuorvelForm.h"
#include "wizard/routines_FormRegistries.h"

class TLabel;
class TPanel;

class TInstallStatusForm : public TBaseQuorvelForm {
public:
    explicit TInstallStatusForm(TComponent* owner);
    std::string ClassName() const override { return "TInstallStatusForm"; }
    static const TFormClass& FormClass();

    TLabel* Message() const { return lblMessage_; }
    TPanel* BackPanel() const { return pnlBack_; }
    TPanel* MessagePanel() const { return pnlMessage_; }

private:
    TLabel* lblMessage_;
    TPanel* pnlBack_;
    TPanel* pnlMessage_;
};
