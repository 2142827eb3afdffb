/*
 * Opens the program's own help, and shows help files for the application. OpenProgramHelp goes
 * through the application's help machinery. ShowHelpWithMachineViewer, the viewer main installs,
 * hands the help file to the shell.
 */
#include "dialogs/ProgramHelp.h"

#include "vcl/forms/application.h"
#include "vcl/forms/message_dialogs.h"
#include "win32/process/show_commands.h"
#include "win32/shell/shell_execute.h"

void OpenProgramHelp(const std::string& helpFile) {
    Application->SetHelpFile(helpFile);
    Application->HelpJump("Overview");
}

bool ShowHelpWithMachineViewer(const THelpRequest& request) {
    const intptr_t result =
        win32::ShellExecute(nullptr, "open", request.HelpFile, "", "", win32::SW_SHOWNORMAL);
    // ShellExecute returns a value above 32 on success. A value of 32 or less is an error code,
    // which the branches below turn into a message naming what is missing.
    if (result > 32) return true;
    std::string message;
    if (result == win32::SE_ERR_FNF || result == win32::SE_ERR_PNF)
        message = "The help file \"" + request.HelpFile + "\" does not exist.";
    else if (result == win32::SE_ERR_NOASSOC || result == win32::SE_ERR_ASSOCINCOMPLETE)
        message = "No viewer for help files (.hlp) is registered on this computer, so \"" + request.HelpFile +
                  "\" cannot be shown.";
    else
        message = "The viewer for help files could not be started to show \"" + request.HelpFile + "\" (error " +
                  std::to_string(result) + ").";
    MessageDlg(message, mtError, TMsgDlgButtons{mbOK});
    return false;
}
