/*
 * Edits a table-of-contents topic's name and page in a modal dialog. The page combo lists the
 * project's page names in order and preselects the topic's page, matched ignoring case.
 */
#include "dialogs/TOCTopicProperties.h"

#include "dialogs/DialogForm.h"
#include "model/TOCObject.h"
#include "vcl/classes/class_builder.h"
#include "vcl/classes/text_compare.h"
#include "vcl/forms/std_controls.h"

// The form, declared in TOCTopicProperties.dfm beside this file.
extern const char kTOCTopicPropertiesForm[];

namespace {

// The index of the first name equal to `name` ignoring case; -1 if none.
int IndexOfSameText(const TStrings& names, const std::string& name) {
    // A linear scan where the first match wins. For names {"Intro", "INTRO"} and name "intro", 0
    // is returned.
    for (int i = 0; i < names.Count(); ++i)
        if (textcompare::SameText(names.Strings(i), name)) return i;
    return -1;
}

}  // namespace

void TfrmTOCTopicProperties::Register() {
    RegisterClass(DeclareClass<TfrmTOCTopicProperties, TForm>("TfrmTOCTopicProperties"));
}

TEdit& TfrmTOCTopicProperties::NameEdit() const { return DeclaredPart<TEdit>(*this, "edtName"); }
TComboBox& TfrmTOCTopicProperties::PageList() const { return DeclaredPart<TComboBox>(*this, "cboPage"); }

bool EditTopicProperties(TTocObject& topic, const TStrings& pageNames, TComponent* owner) {
    TDialogForm<TfrmTOCTopicProperties> dialog = CreateDialogForm<TfrmTOCTopicProperties>(owner, kTOCTopicPropertiesForm);
    TComboBox& pages = dialog->PageList();
    dialog->NameEdit().SetText(topic.Name);
    for (int i = 0; i < pageNames.Count(); ++i) pages.Items()->Add(pageNames.Strings(i));
    // Items were added in pageNames order, so an index into pageNames selects the same combo item;
    // -1 selects none.
    pages.SetItemIndex(IndexOfSameText(pageNames, topic.PageName));
    // Any result other than OK leaves the topic untouched.
    if (dialog->ShowModal() != mrOk) return false;
    topic.Name = dialog->NameEdit().Text();
    // With no page selected, the topic's page name becomes empty.
    topic.PageName = pages.ItemIndex() >= 0 ? pages.Items()->Strings(pages.ItemIndex()) : std::string();
    return true;
}
