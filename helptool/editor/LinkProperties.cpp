/*
 * Fills the Link Properties form from a link and shows it modally. It then copies name, page, text
 * and popup back, whatever the modal result.
 */
#include "editor/LinkProperties.h"

#include "dialogs/DialogForm.h"
#include "model/LinkObject.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/std_controls.h"

void TfrmLinkProperties::Register() { RegisterClass(DeclareClass<TfrmLinkProperties, TForm>("TfrmLinkProperties")); }

TEdit& TfrmLinkProperties::edtLinkName() const { return DeclaredPart<TEdit>(*this, "edtLinkName"); }
TComboBox& TfrmLinkProperties::cboPage() const { return DeclaredPart<TComboBox>(*this, "cboPage"); }
TEdit& TfrmLinkProperties::edtText() const { return DeclaredPart<TEdit>(*this, "edtText"); }
TCheckBox& TfrmLinkProperties::chkPopup() const { return DeclaredPart<TCheckBox>(*this, "chkPopup"); }

void EditLinkProperties(TLinkObject& link, const TStrings& pageNames, TComponent* owner) {
    auto form = CreateDialogForm<TfrmLinkProperties>(owner, kLinkPropertiesForm);
    form->edtLinkName().SetText(link.Name);
    TComboBox& pages = form->cboPage();
    for (int i = 0; i < pageNames.Count(); ++i) pages.Items()->Add(pageNames.Strings(i));
    // IndexOf decides the preselected page; -1, when the page is not listed, leaves none selected.
    pages.SetItemIndex(pages.Items()->IndexOf(link.PageName));
    form->edtText().SetText(link.Text);
    form->chkPopup().SetChecked(link.Popup);
    // The modal result is not checked, so closing without OK still stores the edited values.
    form->ShowModal();
    link.Name = form->edtLinkName().Text();
    // With no page selected, PageName is cleared.
    link.PageName = pages.ItemIndex() < 0 ? std::string() : pages.Items()->Strings(pages.ItemIndex());
    link.Text = form->edtText().Text();
    link.Popup = form->chkPopup().Checked();
}
