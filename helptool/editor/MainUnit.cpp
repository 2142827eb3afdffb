/*
 * Implements the main editor window. Each menu, list and editor event is a method that Register
 * binds to a name, so the form declaration can hook it up. Each handler changes Project and then
 * reloads the list boxes from the project's string lists. The page list decides which page
 * lstPagesClick shows, and before switching it writes the editor's RTF back into the project, so
 * the editor and Project.CurrentPageIndex must stay in step. Link and picture markers are
 * protected text, which mmoPageProtectChange lets change only while a TProtectedChangeScope is
 * alive.
 */
#include "editor/MainUnit.h"

#include "dialogs/AboutScreen.h"
#include "dialogs/DialogForm.h"
#include "dialogs/HelpFileName.h"
#include "dialogs/ProgramHelp.h"
#include "dialogs/TableOfContents.h"
#include "dialogs/WindowPositionSize.h"
#include "dialogs/WindowSetup.h"
#include "editor/CommandLine.h"
#include "editor/CompilerReport.h"
#include "editor/FileCommandDialogs.h"
#include "editor/FontProperties.h"
#include "editor/LinkProperties.h"
#include "editor/Markers.h"
#include "editor/NewNames.h"
#include "editor/PageHeader.h"
#include "editor/PageProperties.h"
#include "helpsource/BuildMessages.h"
#include "helpsource/MakeHelpFile.h"
#include "model/FileCommands.h"
#include "model/LinkObject.h"
#include "model/PageObject.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/application.h"
#include "vcl/forms/com_controls.h"
#include "vcl/forms/common_dialogs.h"
#include "vcl/forms/message_dialogs.h"
#include "vcl/forms/rich_edit.h"
#include "vcl/forms/std_controls.h"
#include "win32/module.h"

namespace {

// Any answer other than Yes counts as a refusal, so the delete handlers that call this return
// without touching the project.
bool Confirmed() { return MessageDlg("Are you sure?", mtConfirmation, mbYesNo) == mrYes; }

// Lets the program change protected text of the page editor for the
// lifetime of the object.
class TProtectedChangeScope {
public:
    // The flag is raised on construction and lowered on destruction, so an exception thrown while
    // protected text is being changed still turns protection back on; copying is deleted so a
    // second object can't lower the same flag.
    explicit TProtectedChangeScope(THelpProject& project) : project_(project) { project_.AllowProtectedChange = true; }
    ~TProtectedChangeScope() { project_.AllowProtectedChange = false; }
    TProtectedChangeScope(const TProtectedChangeScope&) = delete;
    TProtectedChangeScope& operator=(const TProtectedChangeScope&) = delete;

private:
    // Held by reference, so the project must outlive the scope; every use here is a local inside a
    // handler of the form that owns Project.
    THelpProject& project_;
};

// The help build's messages as message boxes.
class TBuildMessageBoxes : public IBuildMessages {
public:
    // Each message the build reports becomes its own modal box, one after another in the order the
    // build sends them.
    void Show(const std::string& message) override { ShowMessage(message); }
};

}  // namespace

// Order matters: the classes must be registered before ReadFormDeclaration can create the declared
// controls and bind handler names to methods, and the DeclaredPart lookups can only follow it,
// once those controls exist.
TfrmMainMenu::TfrmMainMenu(TComponent* owner) : TForm(owner) {
    RegisterFormsClasses();
    Register();
    ReadFormDeclaration(this, kMainUnitForm);
    lstPages_ = &DeclaredPart<TListBox>(*this, "lstPages");
    lstLinks_ = &DeclaredPart<TListBox>(*this, "lstLinks");
    lstPictures_ = &DeclaredPart<TListBox>(*this, "lstPictures");
    mmoPage_ = &DeclaredPart<TRichEdit>(*this, "mmoPage");
    statusBar_ = &DeclaredPart<TStatusBar>(*this, "StatusBar1");
    // The file dialogs are given the status bar and the file commands use those dialogs on
    // Project, so both are built only after the status bar has been found.
    fileDialogs_ = std::make_unique<TFileCommandDialogs>(*statusBar_);
    fileCommands_ = std::make_unique<TFileCommands>(Project, *fileDialogs_);
    compilerReport_ = new TCompilerReportWatch(this);
    // Saving and making the help file call lstPagesClick through this event, so the editor's text
    // is committed into the project first; the destructor unhooks it again.
    Project.SetOnCommitAndShow(TNotifyEvent(this, &TfrmMainMenu::lstPagesClick));
    // A failure at start-up (a bad project file) is shown, and the window
    // still opens, as with any other handler.
    RunGuarded(this, [this] { DoCreate(); });
}

// Drops the callback set in the constructor, so the project no longer holds a handler into this
// form.
TfrmMainMenu::~TfrmMainMenu() { Project.SetOnCommitAndShow(nullptr); }

void TfrmMainMenu::Register() {
    // Each name must match the handler name used in the form declaration, since that name is the
    // only way its events find these methods.
    RegisterClass(DeclareClass<TfrmMainMenu, TForm>("TfrmMainMenu")
                      .Method<TNotifyEvent>("FormCreate", &TfrmMainMenu::FormCreate)
                      .Method<TCloseEvent>("FormClose", &TfrmMainMenu::FormClose)
                      .Method<TNotifyEvent>("New1Click", &TfrmMainMenu::New1Click)
                      .Method<TNotifyEvent>("Open1Click", &TfrmMainMenu::Open1Click)
                      .Method<TNotifyEvent>("Save1Click", &TfrmMainMenu::Save1Click)
                      .Method<TNotifyEvent>("SaveAs1Click", &TfrmMainMenu::SaveAs1Click)
                      .Method<TNotifyEvent>("Exit1Click", &TfrmMainMenu::Exit1Click)
                      .Method<TNotifyEvent>("AddPageClick", &TfrmMainMenu::AddPageClick)
                      .Method<TNotifyEvent>("DeletePageClick", &TfrmMainMenu::DeletePageClick)
                      .Method<TNotifyEvent>("PropertiesPageClick", &TfrmMainMenu::PropertiesPageClick)
                      .Method<TNotifyEvent>("Header1Click", &TfrmMainMenu::Header1Click)
                      .Method<TNotifyEvent>("AddLinkClick", &TfrmMainMenu::AddLinkClick)
                      .Method<TNotifyEvent>("DeleteLinkClick", &TfrmMainMenu::DeleteLinkClick)
                      .Method<TNotifyEvent>("PropertiesLinkClick", &TfrmMainMenu::PropertiesLinkClick)
                      .Method<TNotifyEvent>("InsertLinkAtCursor1Click", &TfrmMainMenu::InsertLinkAtCursor1Click)
                      .Method<TNotifyEvent>("RemoveLinkAtCursor1Click", &TfrmMainMenu::RemoveLinkAtCursor1Click)
                      .Method<TNotifyEvent>("AddPicClick", &TfrmMainMenu::AddPicClick)
                      .Method<TNotifyEvent>("DeletePicClick", &TfrmMainMenu::DeletePicClick)
                      .Method<TNotifyEvent>("InsertPictureAtCursor2Click", &TfrmMainMenu::InsertPictureAtCursor2Click)
                      .Method<TNotifyEvent>("RemovePictureAtCursor1Click", &TfrmMainMenu::RemovePictureAtCursor1Click)
                      .Method<TNotifyEvent>("mnuFontClick", &TfrmMainMenu::mnuFontClick)
                      .Method<TNotifyEvent>("TableOfContents1Click", &TfrmMainMenu::TableOfContents1Click)
                      .Method<TNotifyEvent>("HelpFileName1Click", &TfrmMainMenu::HelpFileName1Click)
                      .Method<TNotifyEvent>("HelpWindow1Click", &TfrmMainMenu::HelpWindow1Click)
                      .Method<TNotifyEvent>("HelpWindowPositionSize1Click",
                                            &TfrmMainMenu::HelpWindowPositionSize1Click)
                      .Method<TNotifyEvent>("MakeHelpFile1Click", &TfrmMainMenu::MakeHelpFile1Click)
                      .Method<TNotifyEvent>("HelpFile1Click", &TfrmMainMenu::HelpFile1Click)
                      .Method<TNotifyEvent>("About1Click", &TfrmMainMenu::About1Click)
                      .Method<TNotifyEvent>("lstPagesClick", &TfrmMainMenu::lstPagesClick)
                      .Method<TMouseEvent>("lstLinksMouseDown", &TfrmMainMenu::lstLinksMouseDown)
                      .Method<TNotifyEvent>("SpinButton1UpClick", &TfrmMainMenu::SpinButton1UpClick)
                      .Method<TNotifyEvent>("SpinButton1DownClick", &TfrmMainMenu::SpinButton1DownClick)
                      .Method<TRichEditProtectChangeEvent>("mmoPageProtectChange",
                                                           &TfrmMainMenu::mmoPageProtectChange)
                      .Method<TNotifyEvent>("mmoPageChange", &TfrmMainMenu::mmoPageChange));
}

// ---- start-up and close ----

void TfrmMainMenu::FormCreate(TObject*) {
    // The tool's own help file is expected in a Help folder beside the program; HelpFile1Click
    // later opens whatever is set here.
    Application->SetHelpFile(win32::GetProgramDirectory() + "\\Help\\Quillery Help.hlp");
    TGlobals& globals = Project.Globals;
    // Puts the project in its empty state: both colours on the default window colour, no file
    // names, unmodified, no contents entries, and no page shown (-1), the value the handlers read
    // as "editor hidden".
    globals.PageColor = kDefaultWindowColor;
    globals.HeaderColor = kDefaultWindowColor;
    globals.HelpFileName.clear();
    globals.ProjectFileName.clear();
    globals.Modified = false;
    Project.CurrentPageIndex = -1;
    Project.AllowProtectedChange = false;
    globals.ClearToc();
    ShowAbout(this);
    // Only the first program argument is used, opened as a project file; RunFileCommand redraws
    // the lists even if opening it fails.
    if (!ProgramArguments().empty()) {
        const std::string fileName = ProgramArguments().front();
        RunFileCommand([&] { fileCommands_->OpenFile(fileName); });
    }
}

void TfrmMainMenu::FormClose(TObject*, TCloseAction& action) {
    // The close is cancelled only when the file commands refuse it; otherwise the action the form
    // was given stays as it is.
    if (!fileCommands_->CloseQuery()) action = caNone;
}

// ---- File menu ----

template <class Command>
void TfrmMainMenu::RunFileCommand(Command command) {
    // The lists are redrawn on both paths, so a command that fails halfway still shows the project
    // as it was left; the exception is then rethrown unchanged for the caller to report.
    try {
        command();
    } catch (...) {
        ShowProject();
        throw;
    }
    ShowProject();
}

void TfrmMainMenu::ShowProject() {
    // Keeps the shown page selected in the page list but clears the link and picture selections;
    // the editor is hidden when no page is shown and is not reloaded here.
    ShowPageNames(Project.CurrentPageIndex);
    ShowLinkNames(-1);
    ShowPictureNames(-1);
    if (Project.CurrentPageIndex < 0) mmoPage_->Hide();
    mmoPage_->SetColor(Project.Globals.PageColor);
}

void TfrmMainMenu::New1Click(TObject*) {
    RunFileCommand([this] { fileCommands_->New(); });
}

void TfrmMainMenu::Open1Click(TObject*) {
    RunFileCommand([this] { fileCommands_->Open(); });
}

// Saving doesn't change which pages exist, so Save and Save As skip the redraw that RunFileCommand
// does.
void TfrmMainMenu::Save1Click(TObject*) { fileCommands_->Save(); }

void TfrmMainMenu::SaveAs1Click(TObject*) { fileCommands_->SaveAs(); }

void TfrmMainMenu::Exit1Click(TObject*) { Close(); }

// ---- the lists ----

void TfrmMainMenu::ShowPageNames(int page) {
    // The list box is reloaded from the project's list, so it has to be refreshed after every
    // change to that list; an index of -1 leaves nothing selected.
    lstPages_->Items()->Assign(&Project.Pages);
    lstPages_->SetItemIndex(page);
}

void TfrmMainMenu::ShowLinkNames(int link) {
    lstLinks_->Items()->Assign(&Project.LinkList);
    lstLinks_->SetItemIndex(link);
}

void TfrmMainMenu::ShowPictureNames(int picture) {
    lstPictures_->Items()->Assign(&Project.PictureList);
    lstPictures_->SetItemIndex(picture);
}

void TfrmMainMenu::lstPagesClick(TObject*) {
    // Runs on a click in the page list and through the project's commit callback: the page that
    // was shown first gets the editor's RTF lines back, so edits survive the switch.
    if (Project.CurrentPageIndex >= 0) {
        TStringList source;
        for (const std::string& line : mmoPage_->RtfLines()) source.Add(line);
        Project.CommitShownPage(&source);
    }
    const int selected = lstPages_->ItemIndex();
    Project.ShowPage(selected);
    // With nothing selected (-1) the editor is hidden instead of loaded.
    if (selected < 0) {
        mmoPage_->Hide();
    } else {
        // The load runs inside the scope so protected marker text can be replaced, and with
        // showingPage_ set so that mmoPageChange doesn't count showing a page as an edit.
        TProtectedChangeScope allow(Project);
        showingPage_ = true;
        mmoPage_->LoadRtfLines(Project.PageAt(selected)->Content);
        showingPage_ = false;
        mmoPage_->Show();
    }
    // After every switch the link and picture boxes are reloaded with nothing selected.
    ShowLinkNames(-1);
    ShowPictureNames(-1);
}

// The item under the mouse is selected before any popup opens, so its commands act on it;
// ItemAtPos with true gives -1 below the last item, which clears the selection.
void TfrmMainMenu::lstLinksMouseDown(TObject* sender, TMouseButton, TShiftState, int32_t x, int32_t y) {
    auto* list = dynamic_cast<TListBox*>(sender);
    if (list == nullptr) return;
    list->SetItemIndex(list->ItemAtPos(x, y, true));
    // When this handler serves the page list, selecting a page must also show it, so the page
    // click runs as well.
    if (list == lstPages_) lstPagesClick(sender);
}

// Swaps two neighbouring entries and keeps CurrentPageIndex on the same page: swapping 2 with 1
// while page 2 is shown makes the current index 1, and the moved page stays selected at its new
// place.
void TfrmMainMenu::SwapPages(int index, int other) {
    Project.Pages.Exchange(index, other);
    if (Project.CurrentPageIndex == index)
        Project.CurrentPageIndex = other;
    else if (Project.CurrentPageIndex == other)
        Project.CurrentPageIndex = index;
    ShowPageNames(other);
    Project.Globals.Modified = true;
}

void TfrmMainMenu::SpinButton1UpClick(TObject*) {
    const int selected = lstPages_->ItemIndex();
    // The top page (0) has nothing above it, and with no selection (-1) nothing moves either.
    if (selected > 0) SwapPages(selected, selected - 1);
}

void TfrmMainMenu::SpinButton1DownClick(TObject*) {
    const int selected = lstPages_->ItemIndex();
    // With 5 pages, pages 0 to 3 can move down; the last page (4) and no selection (-1) can't.
    if (selected >= 0 && selected < Project.Pages.Count() - 1) SwapPages(selected, selected + 1);
}

void TfrmMainMenu::mmoPageProtectChange(TObject*, int32_t, int32_t, bool& allowChange) {
    // The rich edit asks before any change to protected text, which is allowed only while a
    // TProtectedChangeScope is active, so typing can't alter link and picture markers.
    allowChange = Project.AllowProtectedChange;
}

void TfrmMainMenu::mmoPageChange(TObject*) {
    // Loading a page sets showingPage_, so the load itself is not counted as a change.
    if (!showingPage_) Project.Globals.Modified = true;
}

// ---- pages ----

void TfrmMainMenu::AddPageClick(TObject*) {
    // The prefix is offered as a proposal and AskNewName lets the user change it; its texts
    // include the message shown for a name already in the page list.
    const std::string proposal = ProposeName(Project.Pages, "New Page ");
    const std::string name = AskNewName(
        Project.Pages, proposal,
        {"New Page", "Give this page a name please.", "A page with this name already exists."});
    Project.CreatePage(name);
    // The current selection is reselected, because adding a page doesn't change which page is
    // shown.
    ShowPageNames(lstPages_->ItemIndex());
    Project.Globals.Modified = true;
}

void TfrmMainMenu::DeletePageClick(TObject*) {
    const int selected = lstPages_->ItemIndex();
    if (selected < 0) {
        ShowMessage("You must select a page from the list to delete.");
        return;
    }
    // Nothing has been changed before the user confirms.
    if (!Confirmed()) return;
    // The shown page keeps what its editor holds, whichever page goes.
    if (Project.CurrentPageIndex >= 0) {
        TStringList source;
        for (const std::string& line : mmoPage_->RtfLines()) source.Add(line);
        Project.CommitShownPage(&source);
    }
    // Positions can shift after the delete, so no page stays selected and the editor is hidden
    // until a page is picked again.
    Project.DeletePage(selected);
    ShowPageNames(-1);
    ShowLinkNames(-1);
    ShowPictureNames(-1);
    mmoPage_->Hide();
    Project.Globals.Modified = true;
}

void TfrmMainMenu::PropertiesPageClick(TObject*) {
    const int selected = lstPages_->ItemIndex();
    if (selected < 0) {
        ShowMessage("You must select a page before you can change its properties.");
        return;
    }
    // The dialog may rename the page, so afterwards the list entry at the same position is
    // rewritten from page.Name and reselected.
    TPageObject& page = *Project.PageAt(selected);
    EditPageProperties(page, this);
    Project.Pages.SetStrings(selected, page.Name);
    ShowPageNames(selected);
    Project.Globals.Modified = true;
}

void TfrmMainMenu::Header1Click(TObject*) {
    const int selected = lstPages_->ItemIndex();
    if (selected < 0) {
        ShowMessage("You must select a page before you can change its header.");
        return;
    }
    // The project-wide header colour is passed as the editor's background; Modified is set whether
    // or not the header changed.
    EditPageHeader(*Project.PageAt(selected), Project.Globals.HeaderColor, this);
    Project.Globals.Modified = true;
}

// ---- links ----

void TfrmMainMenu::AddLinkClick(TObject*) {
    // Links belong to the shown page, so a page must be shown, not just selected in the list.
    if (Project.CurrentPageIndex < 0) {
        ShowMessage("You must have a page selected to add a link to its link list.");
        return;
    }
    const std::string proposal = ProposeName(Project.LinkList, "New Link ");
    const std::string name = AskNewName(
        Project.LinkList, proposal,
        {"New Link", "Give this Link a name please.", "A Link with this name already exists."});
    Project.CreateLink(name);
    // The link list's current selection is kept when the list box is reloaded.
    ShowLinkNames(lstLinks_->ItemIndex());
    Project.Globals.Modified = true;
}

void TfrmMainMenu::DeleteLinkClick(TObject*) {
    const int selected = lstLinks_->ItemIndex();
    if (selected < 0) {
        ShowMessage("You must select a link from the list to delete.");
        return;
    }
    if (!Confirmed()) return;
    // The remaining links are shown with none selected.
    Project.DeleteLink(selected);
    ShowLinkNames(-1);
    Project.Globals.Modified = true;
}

void TfrmMainMenu::PropertiesLinkClick(TObject*) {
    const int selected = lstLinks_->ItemIndex();
    if (selected < 0) {
        ShowMessage("You must select a link from the link list before changing its properties.");
        return;
    }
    // The link object attached to the entry is edited together with the page list, and the entry's
    // text is then replaced with the link's possibly new name.
    TLinkObject& link = *LinkAt(Project.LinkList, selected);
    EditLinkProperties(link, Project.Pages, this);
    Project.LinkList.SetStrings(selected, link.Name);
    ShowLinkNames(selected);
    Project.Globals.Modified = true;
}

void TfrmMainMenu::InsertLinkAtCursor1Click(TObject*) {
    const int selected = lstLinks_->ItemIndex();
    if (selected < 0) {
        ShowMessage("You must select a link from the link list before inserting it.");
        return;
    }
    // The link's marker text goes in at the cursor, given the current protection flag; Modified is
    // set only when InsertMarker reports an insert.
    if (InsertMarker(*mmoPage_, LinkMarker(Project.LinkList.Strings(selected)), Project.AllowProtectedChange))
        Project.Globals.Modified = true;
}

void TfrmMainMenu::RemoveMarkerAtCursor(bool link, const std::string& wrongKind) {
    if (!SelectMarkerAtCursor(*mmoPage_)) {
        Project.Globals.Modified = true;
        return;
    }
    // The selected marker's text decides its kind; a marker of the other kind stays where it is
    // and the message passed in is shown.
    if (IsLinkMarker(mmoPage_->SelText()) != link) {
        ShowMessage(wrongKind);
        return;
    }
    // Marker text is protected, so deleting it needs the scope.
    TProtectedChangeScope allow(Project);
    mmoPage_->SetSelText("");
    Project.Globals.Modified = true;
}

// Links pass true here; RemovePictureAtCursor1Click passes false for picture markers.
void TfrmMainMenu::RemoveLinkAtCursor1Click(TObject*) { RemoveMarkerAtCursor(true, "The cursor is not on a link."); }

// ---- pictures ----

void TfrmMainMenu::AddPicClick(TObject*) {
    if (Project.CurrentPageIndex < 0) {
        ShowMessage("You must select a page before you can add a picture to it.");
        return;
    }
    // Only .bmp files are offered, and a cancelled dialog changes nothing.
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("Bitmap File|*.bmp");
    dialog.SetDefaultExt("bmp");
    if (!dialog.Execute()) return;
    // A file name already in the list is not added again, so choosing the same file twice leaves
    // one entry.
    if (Project.PictureList.IndexOf(dialog.FileName()) < 0) Project.PictureList.Add(dialog.FileName());
    ShowPictureNames(lstPictures_->ItemIndex());
    Project.Globals.Modified = true;
}

void TfrmMainMenu::DeletePicClick(TObject*) {
    const int selected = lstPictures_->ItemIndex();
    if (selected < 0) {
        ShowMessage("You must select a picture from the list to delete.");
        return;
    }
    if (!Confirmed()) return;
    // The remaining pictures are shown with none selected.
    Project.PictureList.Delete(selected);
    ShowPictureNames(-1);
    Project.Globals.Modified = true;
}

void TfrmMainMenu::InsertPictureAtCursor2Click(TObject*) {
    const int selected = lstPictures_->ItemIndex();
    if (selected < 0) {
        ShowMessage("You must select a picture from the picture list before inserting it.");
        return;
    }
    // Works like the link insert, with the picture's marker text; Modified is set only when
    // InsertMarker reports an insert.
    if (InsertMarker(*mmoPage_, PictureMarker(Project.PictureList.Strings(selected)), Project.AllowProtectedChange))
        Project.Globals.Modified = true;
}

void TfrmMainMenu::RemovePictureAtCursor1Click(TObject*) {
    RemoveMarkerAtCursor(false, "The cursor is not on a picture.");
}

// ---- text ----

void TfrmMainMenu::mnuFontClick(TObject*) {
    // On a marker the marker is selected and is protected, so the font change runs inside the
    // scope; ChangeSelectionFont gets true for a marker and false for plain text.
    const bool marker = SelectMarkerAtCursor(*mmoPage_);
    if (marker) {
        TProtectedChangeScope allow(Project);
        ChangeSelectionFont(*mmoPage_, true);
    } else {
        ChangeSelectionFont(*mmoPage_, false);
    }
    Project.Globals.Modified = true;
}

// ---- project ----

void TfrmMainMenu::TableOfContents1Click(TObject*) { RunTableOfContents(Project, this); }

void TfrmMainMenu::HelpFileName1Click(TObject*) { AskHelpFileName(Project); }

void TfrmMainMenu::HelpWindow1Click(TObject*) {
    // The editor's colour is refreshed only when the setup dialog reports a change.
    if (RunWindowSetup(Project, this)) mmoPage_->SetColor(Project.Globals.PageColor);
}

void TfrmMainMenu::HelpWindowPositionSize1Click(TObject*) { RunWindowPositionSize(Project, this); }

void TfrmMainMenu::MakeHelpFile1Click(TObject*) {
    TBuildMessageBoxes messages;
    TMakeOptions options;
    options.StartCompiler = true;
    options.ProgramFolder = win32::GetProgramDirectory();
    options.Owner = this;
    // The compiler is not waited for; its report is shown when it is there.
    const TGlobals& globals = Project.Globals;
    // The log's name is built from both file names, so the report is expected only when both are
    // set.
    const bool named = !globals.HelpFileName.empty() && !globals.ProjectFileName.empty();
    if (named) compilerReport_->Expect(HelpBuildFileName(globals, ".log"));
    // The watch starts only when MakeHelpFile reports that it ran, and only for a log that was
    // expected above.
    if (MakeHelpFile(Project, messages, options) != TMakeResult::NotRun && named) compilerReport_->Watch();
}

// ---- help ----

void TfrmMainMenu::HelpFile1Click(TObject*) { OpenProgramHelp(Application->HelpFile()); }

// The same about box that start-up shows.
void TfrmMainMenu::About1Click(TObject*) { ShowAbout(this); }
