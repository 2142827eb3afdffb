/*
 * Asks for the help file name in a loop that ends on a name HelpFileNameFault accepts, or on an
 * empty or cancelled answer.
 */
#include "dialogs/HelpFileName.h"

#include "model/HelpProject.h"
#include "vcl/forms/message_dialogs.h"

void AskHelpFileName(THelpProject& project) {
    TGlobals& globals = project.Globals;
    std::string name = globals.HelpFileName;
    while (InputQuery("Help File Name", "Enter the name of the help file.", name) && !name.empty()) {
        const std::string fault = HelpFileNameFault(name);
        if (fault.empty()) {
            globals.HelpFileName = name;
            break;
        }
        MessageDlg(fault, mtError, {mbOK});
    }
    // Modified is set even when the answer was cancelled or unchanged.
    globals.Modified = true;
}
