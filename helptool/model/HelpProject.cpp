/*
 * Keeps link ownership straight between the page list and the shown page's lists. ShowPage,
 * DeletePage and Reset commit or release the lists before the shown index changes, because
 * ReleaseLists decides what to free by looking at the page that CurrentPageIndex names. TakeOver
 * moves a loaded project's objects here by pointer.
 */
#include "model/HelpProject.h"

#include "model/LinkObject.h"
#include "model/PageObject.h"
#include "vcl/system/ansistrings.h"

THelpProject::~THelpProject() {
    // The lists are released first, while the shown page still exists to tell which links it
    // already holds; the pages are freed after that.
    ReleaseLists();
    for (int i = 0; i < Pages.Count(); ++i) Free(Pages.Objects(i));
}

TPageObject* THelpProject::CreatePage(const std::string& name) {
    auto* page = new TPageObject(name);
    Pages.AddObject(name, page);
    return page;
}

TLinkObject* THelpProject::CreateLink(const std::string& name) {
    auto* link = new TLinkObject(name);
    LinkList.AddObject(name, link);
    return link;
}

TPageObject* THelpProject::PageAt(int index) const { return static_cast<TPageObject*>(Pages.Objects(index)); }

int THelpProject::FindPage(const std::string& name) const {
    // This is a linear scan, so when two pages share a name the lower index wins.
    for (int i = 0; i < Pages.Count(); ++i)
        if (AnsiSameText(Pages.Strings(i), name)) return i;
    return -1;
}

TPageObject* THelpProject::PageByName(const std::string& name) const {
    const int index = FindPage(name);
    return index < 0 ? nullptr : PageAt(index);
}

void THelpProject::CommitAndShow() {
    if (onCommitAndShow_)
        onCommitAndShow_(this);
    else
        CommitShownPage(nullptr);
}

void THelpProject::CommitShownPage(const TStrings* editorSource) {
    if (CurrentPageIndex < 0) return;
    TPageObject* page = PageAt(CurrentPageIndex);
    if (editorSource != nullptr) page->Content.Assign(editorSource);
    // Assign copies names and pointers, so the page now also refers to links added since the last
    // commit.
    page->Links.Assign(&LinkList);
    page->Pictures.Assign(&PictureList);
}

void THelpProject::ShowPage(int index) {
    // After this commit every link in LinkList is also in the page's Links, so ReleaseLists frees
    // none of them and only empties the lists.
    CommitShownPage(nullptr);
    ReleaseLists();
    CurrentPageIndex = index;
    if (index < 0) return;
    const TPageObject* page = PageAt(index);
    LinkList.Assign(&page->Links);
    PictureList.Assign(&page->Pictures);
}

void THelpProject::DeletePage(int index) {
    TPageObject* doomed = PageAt(index);
    CommitShownPage(nullptr);
    ReleaseLists();
    // The index is cleared before the delete because the pages after `index` shift down by one.
    CurrentPageIndex = -1;
    Pages.Delete(index);
    Free(doomed);
}

void THelpProject::DeleteLink(int index) {
    TObject* doomed = LinkList.Objects(index);
    LinkList.Delete(index);
    if (CurrentPageIndex >= 0) {
        TStrings& links = PageAt(CurrentPageIndex)->Links;
        // The loop runs backwards so that a deletion does not skip the entry that moves into its
        // place; every entry pointing at the object is removed.
        for (int i = links.Count() - 1; i >= 0; --i)
            if (links.Objects(i) == doomed) links.Delete(i);
    }
    Free(doomed);
}

void THelpProject::Reset() {
    ReleaseLists();
    for (int i = 0; i < Pages.Count(); ++i) Free(Pages.Objects(i));
    Pages.Clear();
    Globals.ClearToc();
    Globals.PageColor = kDefaultWindowColor;
    Globals.HeaderColor = kDefaultWindowColor;
    Globals.HelpFileName.clear();
    Globals.ProjectFileName.clear();
    Globals.Modified = false;
    CurrentPageIndex = -1;
}

void THelpProject::TakeOver(THelpProject& loaded) {
    Reset();
    const TGlobals& from = loaded.Globals;
    Globals.HelpFileName = from.HelpFileName;
    Globals.PageColor = from.PageColor;
    Globals.HeaderColor = from.HeaderColor;
    Globals.WindowLeft = from.WindowLeft;
    Globals.WindowTop = from.WindowTop;
    Globals.WindowWidth = from.WindowWidth;
    Globals.WindowHeight = from.WindowHeight;
    Globals.TocList.Assign(&loaded.Globals.TocList);
    // These lists are emptied so that the loaded project's destructor frees none of the objects
    // now held here.
    loaded.Globals.TocList.Clear();
    Pages.Assign(&loaded.Pages);
    loaded.Pages.Clear();
}

void THelpProject::ReleaseLists() {
    const TPageObject* shown = CurrentPageIndex >= 0 ? PageAt(CurrentPageIndex) : nullptr;
    for (int i = 0; i < LinkList.Count(); ++i) {
        TObject* link = LinkList.Objects(i);
        // Example: the shown page holds links A and B, and LinkList holds A, B and C, where C was
        // added since the commit; only C is freed here.
        if (shown == nullptr || shown->Links.IndexOfObject(link) < 0) Free(link);
    }
    LinkList.Clear();
    PictureList.Clear();
}
