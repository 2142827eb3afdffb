/*
 * Puts the File commands' questions to the user. Confirmations go through MessageDlg, and file
 * choices go through a fresh open or save dialog. The file name is shown as simple text on the
 * main window's status bar.
 */
#include "editor/FileCommandDialogs.h"

#include "vcl/forms/com_controls.h"
#include "vcl/forms/common_dialogs.h"
#include "vcl/forms/message_dialogs.h"

namespace {

// Serves both choosers; a TSaveDialog is passed here as its base TOpenDialog. A cancelled dialog
// gives nullopt.
std::optional<std::string> ChooseFile(TOpenDialog& dialog, const std::string& filter, const std::string& defaultExt) {
    dialog.SetFilter(filter);
    dialog.SetDefaultExt(defaultExt);
    if (!dialog.Execute()) return std::nullopt;
    return dialog.FileName();
}

}  // namespace

bool TFileCommandDialogs::AskYesNo(const std::string& text, TDefaultAnswer defaultAnswer) {
    // The default answer decides which button is the default. Any result other than Yes counts as
    // No.
    return MessageDlg(text, mtConfirmation, mbYesNo, 0, defaultAnswer == TDefaultAnswer::No ? mbNo : mbYes) == mrYes;
}

std::optional<std::string> TFileCommandDialogs::ChooseFileToOpen(const std::string& filter,
                                                                 const std::string& defaultExt) {
    TOpenDialog dialog(nullptr);
    return ChooseFile(dialog, filter, defaultExt);
}

std::optional<std::string> TFileCommandDialogs::ChooseFileToSave(const std::string& filter,
                                                                 const std::string& defaultExt) {
    TSaveDialog dialog(nullptr);
    return ChooseFile(dialog, filter, defaultExt);
}

void TFileCommandDialogs::SetStatusText(const std::string& text) { statusBar_.SetSimpleText(text); }
