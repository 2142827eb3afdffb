/*
 * Shows the browse-for-folder window modally and stores the chosen folder in directory_, returning
 * false on cancel. The loop repeats while the user created a folder in that run.
 */
#include "wizard/cmp_TOpenFolderDialog.h"

#include <memory>

#include "vcl/files/file_routines.h"
#include "vcl/forms/application.h"
#include "wizard/ordlg_BrowseFolderForm.h"

bool TOpenFolderDialog::Execute() {
    for (;;) {
        // A fresh form is made on each pass, and the deleter releases it through Free on every
        // return and at the end of each pass.
        std::unique_ptr<TBrowseFolderForm, void (*)(TBrowseFolderForm*)> form(new TBrowseFolderForm(Application),
                                                                              [](TBrowseFolderForm* f) { Free(f); });
        form->Prepare(directory_, showCreateButton_, showPathEdit_);
        if (form->ShowModal() != mrOk) return false;
        if (showPathEdit_) {
            // An empty selection leaves directory_ unchanged even though OK was pressed.
            if (!form->SelectedPath().empty()) {
                ForceDirectories(form->Directory());
                directory_ = form->Directory();
            }
        } else {
            directory_ = form->SelectedPath();
        }
        // After the create-folder button the loop opens a new window, starting from directory_ as
        // just set.
        if (!form->CreatedFolder()) return true;
    }
}
