/*
 * Edits the project's table of contents as a tree view. RunTableOfContents loads TocList into the
 * tree and shows the editor modally. A guard's destructor then stores the tree back into TocList
 * and sets Modified. Each node's Data points to a TTocObject, which is a group or a topic. The
 * menu handlers add, rename and delete entries relative to the selected node, and refuse to add
 * anything beneath a topic.
 */
#include "dialogs/TableOfContents.h"

#include "dialogs/DialogForm.h"
#include "dialogs/TOCTopicProperties.h"
#include "dialogs/TocOutline.h"
#include "model/HelpProject.h"
#include "model/TOCObject.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/image_list.h"
#include "vcl/forms/message_dialogs.h"
#include "vcl/forms/tree_view.h"

// The form, declared in TableOfContents.dfm beside this file.
extern const char kTableOfContentsForm[];

namespace {

// Relies on every node carrying a TTocObject in Data, as AddEntry attaches one to each node it
// creates.
TTocObject& EntryOf(const TTreeNode& node) { return *static_cast<TTocObject*>(node.Data()); }

}  // namespace

void TfrmTableOfContents::Register() {
    using T = TfrmTableOfContents;
    // Handlers are published by the names the form declaration binds to events. CreateDialogForm
    // calls Register before reading that declaration, so a name missing here is not found.
    RegisterClass(DeclareClass<T, TForm>("TfrmTableOfContents")
                      .Method<TNotifyEvent>("FormCreate", &T::FormCreate)
                      .Method<TNotifyEvent>("NewItemAtCurrentLevel1Click", &T::NewItemAtCurrentLevel1Click)
                      .Method<TNotifyEvent>("AddNewGroupInCurrentGroup1Click", &T::AddNewGroupInCurrentGroup1Click)
                      .Method<TNotifyEvent>("NewItemAtSubLevel1Click", &T::NewItemAtSubLevel1Click)
                      .Method<TNotifyEvent>("DeleteTopicGroup1Click", &T::DeleteTopicGroup1Click)
                      .Method<TNotifyEvent>("Properties1Click", &T::Properties1Click)
                      .Method<TNotifyEvent>("lstItemsDblClick", &T::lstItemsDblClick)
                      .Method<TNotifyEvent>("Done1Click", &T::Done1Click));
}

TTreeView& TfrmTableOfContents::Items() const { return DeclaredPart<TTreeView>(*this, "lstItems"); }

void TfrmTableOfContents::FormCreate(TObject*) {
    auto& images = DeclaredPart<TImageList>(*this, "ImageList1");
    // Insertion order fixes the indexes: the folder image lands at 0 and the document at 1.
    images.AddStandard(siFolder);    // 0: groups
    images.AddStandard(siDocument);  // 1: topics
}

// Returns the selection, or shows a message and returns null; callers stop on null.
TTreeNode* TfrmTableOfContents::SelectedOrRefuse() const {
    TTreeNode* node = Items().Selected();
    if (node == nullptr) ShowMessage("You must select an item first.");
    return node;
}

// Returns true, after showing `refusal`, only when the selection is a topic. With nothing selected
// it returns false, so the caller adds at the outermost level.
bool TfrmTableOfContents::RefusedForTopic(const std::string& refusal) const {
    const TTreeNode* node = Items().Selected();
    if (node == nullptr || EntryOf(*node).IsGroup) return false;
    ShowMessage(refusal);
    return true;
}

void TfrmTableOfContents::AddEntry(TTreeNode* parent, bool isGroup) {
    // Whatever the box returns becomes the entry's name; nothing here abandons the add.
    const std::string name = isGroup ? InputBox("New Group", "Give this group a name please.", "New Group")
                                     : InputBox("New Topic", "Give this topic a name please.", "New Topic");
    // A null parent places the entry at the outermost level. Each entry gets a fresh TTocObject,
    // which EntryOf later reads back.
    TTreeNode* node = Items().Items()->AddChildObject(parent, name, new TTocObject(name, isGroup));
    ShowEntryImage(*node);
    node->MakeVisible();
    Items().SetSelected(node);
    Items().Repaint();
}

void TfrmTableOfContents::NewItemAtCurrentLevel1Click(TObject*) {
    const TTreeNode* selected = Items().Selected();
    // Adds the entry as a sibling of the selection, under the selection's parent. It goes at the
    // outermost level when nothing is selected or the selection is top-level. The new entry is
    // created as a group.
    AddEntry(selected != nullptr ? selected->Parent() : nullptr, true);
}

void TfrmTableOfContents::AddNewGroupInCurrentGroup1Click(TObject*) {
    if (RefusedForTopic("You can not add a sub-group to a topic.")) return;
    AddEntry(Items().Selected(), true);
}

void TfrmTableOfContents::NewItemAtSubLevel1Click(TObject*) {
    if (RefusedForTopic("You can not add a topic to a topic.")) return;
    AddEntry(Items().Selected(), false);
}

void TfrmTableOfContents::DeleteTopicGroup1Click(TObject*) {
    // With nothing selected, only the message is shown.
    if (TTreeNode* node = SelectedOrRefuse()) DeleteWithEntries(node);
}

void TfrmTableOfContents::Properties1Click(TObject*) {
    TTreeNode* node = SelectedOrRefuse();
    if (node == nullptr) return;
    TTocObject& entry = EntryOf(*node);
    if (entry.IsGroup) {
        const std::string name = InputBox("Group Properties", "Group Name", entry.Name);
        // An empty answer leaves the group's name as it was.
        if (name.empty()) return;
        entry.Name = name;
    } else {
        // Topics can be edited only once page names were set. A cancelled dialog returns before
        // the node text is touched.
        if (pageNames_ == nullptr || !EditTopicProperties(entry, *pageNames_, this)) return;
    }
    // The node shows the entry's name after a confirmed edit of either kind.
    node->SetText(entry.Name);
}

void TfrmTableOfContents::lstItemsDblClick(TObject* sender) { Properties1Click(sender); }

void TfrmTableOfContents::Done1Click(TObject*) { Close(); }

// Returns true however the editor closes, because the write-back always runs.
bool RunTableOfContents(THelpProject& project, TComponent* owner) {
    TDialogForm<TfrmTableOfContents> editor = CreateDialogForm<TfrmTableOfContents>(owner, kTableOfContentsForm);
    // The editor keeps a pointer to project.Pages, which outlives the editor here.
    editor->SetPageNames(&project.Pages);
    LoadOutline(project.Globals.TocList, *editor->Items().Items());
    editor->Items().FullExpand();
    // While the editor is open the tree holds the entries (some freed, some
    // new), so the outline is rebuilt from it however the editor ends.
    struct TWriteBack {
        THelpProject& project;
        const TTreeNodes& nodes;
        // Runs before `editor` is freed, because writeBack is declared after it and locals are
        // destroyed in reverse order. The nodes it reads belong to the editor's tree.
        ~TWriteBack() {
            StoreOutline(nodes, project.Globals.TocList);
            project.Globals.Modified = true;
        }
    } writeBack{project, *editor->Items().Items()};
    // The modal result is ignored; every way of closing ends in the write-back.
    editor->ShowModal();
    return true;
}
