/*
 * Carries out the File menu's commands on a THelpProject, and asks every question and sets the
 * status text through TFileCommandWindow. New, Open and LoadProject all pass through OfferToSave,
 * which may run Save and so SaveAs. Whether the project is still modified after that decides
 * whether the command goes on.
 */
#include "model/FileCommands.h"

#include "model/HelpProject.h"
#include "model/ProjectFile.h"

std::string FileNameStatusText(const std::string& fileName) { return "File Name:  " + fileName; }

bool TFileCommands::OfferToSave() {
    // Returns true at once when nothing changed or the author answers No. After Yes, the project
    // is still modified only when the save dialog was cancelled, and that makes the result false.
    if (!project_.Globals.Modified || !window_.AskYesNo(kSaveChangesQuestion, TDefaultAnswer::Yes)) return true;
    Save();
    return !project_.Globals.Modified;
}

void TFileCommands::New() {
    if (!OfferToSave()) return;
    project_.Reset();
    window_.SetStatusText(FileNameStatusText(project_.Globals.ProjectFileName));
}

void TFileCommands::Open() {
    const std::optional<std::string> fileName = window_.ChooseFileToOpen(kProjectFilter, kProjectExtension);
    if (fileName) OpenFile(*fileName);
}

void TFileCommands::OpenFile(const std::string& fileName) {
    // LoadProject leaves the project file name to its caller, so the name is set here, and only
    // after a load that went through.
    if (LoadProject(fileName)) project_.Globals.ProjectFileName = fileName;
}

void TFileCommands::Save() {
    if (project_.Globals.ProjectFileName.empty())
        SaveAs();
    else
        SaveProject();
}

void TFileCommands::SaveAs() {
    const std::optional<std::string> fileName = window_.ChooseFileToSave(kProjectFilter, kProjectExtension);
    if (!fileName) return;
    project_.Globals.ProjectFileName = *fileName;
    window_.SetStatusText(FileNameStatusText(*fileName));
    SaveProject();
}

bool TFileCommands::CloseQuery() {
    return !project_.Globals.Modified || window_.AskYesNo(kLoseChangesQuestion, TDefaultAnswer::No);
}

bool TFileCommands::LoadProject(const std::string& fileName) {
    THelpProject loaded;
    try {
        // The file is read into a separate project before the save offer. A file that fails to
        // read therefore asks nothing and leaves the shown project as it was.
        ReadProjectFile(loaded, fileName);
    } catch (const EInOutError& e) {
        // The rethrown error carries the text from ProjectFileErrorText, so the line number, when
        // there is one, is already in its message.
        throw EInOutError(e.ErrorCode, ProjectFileErrorText(fileName, e));
    }
    if (!OfferToSave()) return false;
    project_.TakeOver(loaded);
    window_.SetStatusText(FileNameStatusText(fileName));
    return true;
}

void TFileCommands::SaveProject() {
    project_.CommitAndShow();
    WriteProjectFile(project_, project_.Globals.ProjectFileName);
    project_.Globals.Modified = false;
}
