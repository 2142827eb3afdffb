/*
 * Builds the folder browser from its declaration and fills the tree only as it is needed. The
 * constructor adds one root per available drive letter, and each node's full path is kept in
 * paths_, not in the node text. FillChildren reads a folder's subfolders the first time its node
 * is selected or walked through, and filled_ remembers which nodes are done. SelectPath cuts a
 * path to its deepest existing folder and walks down from the matching drive root. The tree-change
 * handler and the edit's key handler both write directory_, and typing_ keeps them from
 * overwriting each other's text.
 */
#include "wizard/ordlg_BrowseFolderForm.h"

#include <algorithm>
#include <vector>

#include "support/routines_Translation.h"
#include "vcl/classes/class_builder.h"
#include "vcl/classes/form_reader.h"
#include "vcl/classes/text_compare.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/search.h"
#include "vcl/forms/forms_registration.h"
#include "vcl/forms/message_dialogs.h"
#include "vcl/forms/std_controls.h"
#include "vcl/forms/tree_view.h"
#include "vcl/system/file_name_parts.h"
#include "vcl/system/format.h"
#include "win32/drives.h"
#include "wizard/routines_FormParts.h"

extern const char kordlg_BrowseFolderFormForm[];

namespace {

// The folder's subfolders, sorted ignoring case.
std::vector<std::string> Subfolders(const std::string& folder) {
    std::vector<std::string> names;
    TSearchRec found;
    // A non-zero result means nothing could be listed, which gives an empty list without calling
    // FindClose.
    if (FindFirst(IncludeTrailingBackslash(folder) + "*.*", faDirectory, found) != 0) return names;
    do {
        // The search returns plain files too, so the attribute is tested again; "." and ".." are
        // dropped.
        if ((found.Attr & faDirectory) != 0 && found.Name != "." && found.Name != "..") names.push_back(found.Name);
    } while (FindNext(found) == 0);
    FindClose(found);
    // The order ignores case: "b", "A" sorts to "A", "b".
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return textcompare::CompareText(a, b) < 0; });
    return names;
}

// The path's parts below its drive: "C:\a\b" -> "a", "b".
std::vector<std::string> PartsBelowDrive(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    // Reading starts after the drive, and repeated or trailing backslashes add no empty parts:
    // "C:\a\\b\" gives "a", "b".
    for (size_t i = ExtractFileDrive(path).size(); i < path.size(); ++i) {
        if (path[i] == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += path[i];
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The deepest existing folder of `path`, parent by parent; "" when even
// its drive is missing. A drive root keeps its backslash ("C:\"), any
// other folder has none.
std::string DeepestExisting(std::string path) {
    for (;;) {
        // A path of three characters or fewer is treated as a drive, so "C:" becomes "C:\" and
        // DirectoryExists tests the root; "C:\Temp\" becomes "C:\Temp".
        if (path.size() <= 3)
            path = IncludeTrailingBackslash(path);
        else
            path = ExcludeTrailingBackslash(path);
        if (DirectoryExists(path)) return path;
        const std::string parent = ExtractFileDir(path);
        // At a root, ExtractFileDir returns the path unchanged, which ends the loop. For example,
        // with "C:\a\b" missing the loop tries "C:\a", then "C:\", then gives "" if that root is
        // missing too.
        if (parent.empty() || parent == path) return "";
        path = parent;
    }
}

}  // namespace

TBrowseFolderForm::TBrowseFolderForm(TComponent* owner) : TForm(owner) {
    RegisterBrowseFolderFormClass();
    GiveUniqueFormName(*this);
    ReadFormDeclaration(this, kordlg_BrowseFolderFormForm);
    tree_ = &RequirePart<TTreeView>(*this, "FolderTree");
    edit_ = &RequirePart<TEdit>(*this, "PathEdit");
    createButton_ = &RequirePart<TButton>(*this, "CreateFolderBtn");
    okButton_ = &RequirePart<TButton>(*this, "OKBtn");
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        // Z: shows the host's own files, which the setup does not offer.
        if ((win32::GetLogicalDrives() & (1u << (drive - 'A'))) == 0 || drive == 'Z') continue;
        TTreeNode* node = tree_->Items()->Add(nullptr, std::string(1, drive) + ":");
        // The node text is "C:", but the path keeps the backslash, the form DeepestExisting gives
        // for a drive root.
        paths_[node] = std::string(1, drive) + ":\\";
    }
    DoCreate();
}

void TBrowseFolderForm::Prepare(const std::string& directory, bool showCreateButton, bool showPathEdit) {
    showCreateButton_ = showCreateButton;
    showPathEdit_ = showPathEdit;
    if (showPathEdit_) {
        // The tree gives room to the edit below it.
        tree_->SetHeight(tree_->Height() - 60);
        // The edit goes 8 pixels below the shortened tree and takes the tree's left edge and
        // width.
        edit_->SetBounds(tree_->Left(), tree_->Top() + tree_->Height() + 8, tree_->Width(), edit_->Height());
    }
    edit_->SetVisible(showPathEdit_);
    directory_ = directory;
    SelectPath(directory);
    // Called directly so that OK and the create button match the selection even when SelectPath
    // finds no drive.
    ShowSelectionState();
}

std::string TBrowseFolderForm::SelectedPath() const {
    const TTreeNode* node = tree_->Selected();
    if (node == nullptr) return "";
    const auto found = paths_.find(node);
    return found != paths_.end() ? found->second : "";
}

void TBrowseFolderForm::FillChildren(TTreeNode* node) {
    // insert fails for a node already present, so each folder is read once and later changes on
    // disk are not read again.
    if (!filled_.insert(node).second) return;
    const std::string folder = paths_[node];
    for (const std::string& name : Subfolders(folder)) {
        TTreeNode* child = tree_->Items()->AddChild(node, name);
        paths_[child] = IncludeTrailingBackslash(folder) + name;
    }
}

bool TBrowseFolderForm::SelectPath(const std::string& path) {
    const std::string existing = DeepestExisting(path);
    if (existing.empty()) return false;
    const std::string drive = ExtractFileDrive(existing);
    TTreeNode* node = nullptr;
    for (TTreeNode* root : tree_->Items()->Roots())
        if (textcompare::SameText(root->Text(), drive)) node = root;
    if (node == nullptr) return false;
    for (const std::string& part : PartsBelowDrive(existing)) {
        FillChildren(node);
        TTreeNode* next = nullptr;
        for (TTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            if (textcompare::SameText(child->Text(), part)) next = child;
        // If a part is not in the tree, the walk stops and the deepest matching node is selected.
        if (next == nullptr) break;
        // Each parent on the path is opened; the node finally selected is not opened itself.
        node->SetExpanded(true);
        node = next;
    }
    tree_->SetSelected(node);
    node->MakeVisible();
    return true;
}

void TBrowseFolderForm::FolderTreeChange(TObject*, TTreeNode* node) {
    if (node != nullptr) {
        FillChildren(node);
        directory_ = paths_[node];
        // While the user types, the edit keeps their text; otherwise the selected path replaces
        // it.
        if (!typing_) edit_->SetText(directory_);
    }
    ShowSelectionState();
}

void TBrowseFolderForm::ShowSelectionState() {
    const bool canConfirm = tree_->Selected() != nullptr;
    okButton_->SetEnabled(canConfirm);
    createButton_->SetVisible(showCreateButton_ && canConfirm);
}

void TBrowseFolderForm::PathEditKeyUp(TObject*, uint16_t&, TShiftState) {
    typing_ = true;
    // typing_ stays set while SelectPath fires the change handler, so the edit text is not
    // replaced.
    SelectPath(edit_->Text());
    typing_ = false;
    // The typed text wins over the path the change handler stored. Typing "C:\Data\New" when New
    // is missing selects C:\Data, but directory_ becomes "C:\Data\New".
    directory_ = edit_->Text();
}

void TBrowseFolderForm::CreateFolderBtnClick(TObject*) {
    std::string target = edit_->Text();
    // A typed path that does not exist yet is created as it stands, without asking. Otherwise the
    // name asked for is joined to directory_: "C:\Data" and "X" give "C:\Data\X". Cancelling the
    // question changes nothing.
    if (!showPathEdit_ || DirectoryExists(target)) {
        std::string name;
        if (!InputQuery(MainTranslateText("Create New Folder"), MainTranslateText("Name of the new folder:"), name))
            return;
        target = IncludeTrailingBackslash(directory_) + name;
    }
    if (!ForceDirectories(target)) {
        // The modal result becomes mrCancel before the exception leaves the handler.
        SetModalResult(mrCancel);
        throw Exception(Format("Unable to create directory %s", {target}));
    }
    directory_ = target;
    createdFolder_ = true;
    // Pressing OK from code ends the dialog through OK's own handling, with the new folder as
    // Directory.
    okButton_->Click();
}

void RegisterBrowseFolderFormClass() {
    RegisterFormsClasses();
    using F = TBrowseFolderForm;
    RegisterClass(DeclareClass<F, TForm>("TBrowseFolderForm")
                      .Method<TTVChangedEvent>("FolderTreeChange", &F::FolderTreeChange)
                      .Method<TKeyEvent>("PathEditKeyUp", &F::PathEditKeyUp)
                      .Method<TNotifyEvent>("CreateFolderBtnClick", &F::CreateFolderBtnClick));
}
