#pragma once
// The about box TfrmAbout, which shows the program's file version.

#include <string>

#include "vcl/forms/form.h"

class TLabel;

class TfrmAbout : public TForm {
public:
    explicit TfrmAbout(TComponent* owner) : TForm(owner) {}
    std::string ClassName() const override { return "TfrmAbout"; }
    static void Register();

    TLabel& VersionLabel() const;
    // Shows the running program's file version in the version label.
    void FormCreate(TObject* sender);
};

// "&About": TfrmAbout, modally.
void ShowAbout(TComponent* owner);
