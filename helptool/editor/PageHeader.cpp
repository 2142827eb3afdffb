/*
 * Implements the page header dialog. EditPageHeader loads the page's RTF header into the dialog's
 * rich edit on the header colour, runs the dialog modally and then rebuilds page.Header from
 * whatever the editor holds.
 */
#include "editor/PageHeader.h"

#include "dialogs/DialogForm.h"
#include "editor/FontProperties.h"
#include "model/PageObject.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/rich_edit.h"

void TfrmPageHeader::Register() {
    RegisterClass(DeclareClass<TfrmPageHeader, TForm>("TfrmPageHeader")
                      .Method<TNotifyEvent>("mnuFontClick", &TfrmPageHeader::mnuFontClick));
}

// Found by its declared name on every call.
TRichEdit& TfrmPageHeader::mmoHeader() const { return DeclaredPart<TRichEdit>(*this, "mmoHeader"); }

void TfrmPageHeader::mnuFontClick(TObject*) { ChangeSelectionFont(mmoHeader(), std::nullopt); }

void EditPageHeader(TPageObject& page, TColor headerColor, TComponent* owner) {
    auto form = CreateDialogForm<TfrmPageHeader>(owner, kPageHeaderForm);
    TRichEdit& header = form->mmoHeader();
    header.LoadRtfLines(page.Header);
    header.SetColor(headerColor);
    form->ShowModal();
    // Cleared first and refilled only when the editor has lines, so an emptied editor leaves the
    // header with no lines at all.
    page.Header.Clear();
    if (header.Lines()->Count() > 0)
        for (const std::string& line : header.RtfLines()) page.Header.Add(line);
}
