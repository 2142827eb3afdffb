/*
 * Connects the page properties dialog to a page: EditPageProperties copies name, topic ID, title
 * and keywords into the four edits, shows the dialog modally and copies all four back.
 */
#include "editor/PageProperties.h"

#include "dialogs/DialogForm.h"
#include "model/PageObject.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/std_controls.h"

void TfrmPageProperties::Register() { RegisterClass(DeclareClass<TfrmPageProperties, TForm>("TfrmPageProperties")); }

// Each accessor finds its edit by declared name on every call, so it works only once the form
// declaration has been read.
TEdit& TfrmPageProperties::edtName() const { return DeclaredPart<TEdit>(*this, "edtName"); }
TEdit& TfrmPageProperties::edtTopicID() const { return DeclaredPart<TEdit>(*this, "edtTopicID"); }
TEdit& TfrmPageProperties::edtTopicTitle() const { return DeclaredPart<TEdit>(*this, "edtTopicTitle"); }
TEdit& TfrmPageProperties::edtIndexKeywords() const { return DeclaredPart<TEdit>(*this, "edtIndexKeywords"); }

void EditPageProperties(TPageObject& page, TComponent* owner) {
    auto form = CreateDialogForm<TfrmPageProperties>(owner, kPagePropertiesForm);
    form->edtName().SetText(page.Name);
    form->edtTopicID().SetText(page.TopicID);
    form->edtTopicTitle().SetText(page.TopicTitle);
    form->edtIndexKeywords().SetText(page.IndexKeywords);
    form->ShowModal();
    // The result of ShowModal is not checked, so the edits' text is written back however the
    // dialog closed.
    page.Name = form->edtName().Text();
    page.TopicID = form->edtTopicID().Text();
    page.TopicTitle = form->edtTopicTitle().Text();
    page.IndexKeywords = form->edtIndexKeywords().Text();
}
