#pragma once
// TFontDialogForm: the font dialog as Windows shows it, which the Qt dialogs
// service (qt_dialogs.h) puts up for TFontDialog.
//
//   Font:              Font style:    Size:
//   [Arial        ]    [Regular  ]    [10 ]      [  OK  ]
//   | Arial       |    | Regular |    | 8 |      [Cancel]
//   | Arial Black |    | Italic  |    | 9 |
//   | ...         |    | ...     |    |...|
//   Effects            Sample
//   [ ] Strikeout      |  AaBbYyZz  |
//   [ ] Underline
//   Color: [Black  v]
//
// - Font lists the Windows families (vcl/rtf/windows_fonts.h), shown with
//   the faces that stand in for them here (font_faces.h); the name chosen
//   is the Windows name. A font the dialog starts with that is not in the
//   list is added to it, so it can be kept.
// - Font style offers Regular, Italic, Bold and Bold Italic for every font;
//   Size the usual sizes, and any whole number from 1 to 1638 typed in;
//   Color the 16 standard colours (and "Custom" for a colour the dialog
//   starts with that is none of them).
// - Typing in the Font or Font style box selects the first entry of its
//   list that starts with the text; clicking an entry puts it in the box.
// - OK refuses a font or style name that is not in its list and a size
//   that is not a whole number in range, with a message, and keeps the
//   dialog open.
// - What the user did not change comes back as it went in: the name as
//   spelled, the size, and the colour (an automatic colour stays
//   automatic although the dialog shows it as Black).

#include <string>

#include "vcl/forms/form.h"
#include "vcl/forms/graphics.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TListBox;
class TPanel;

class TFontDialogForm : public TForm {
public:
    // A dialog showing `initial`, made on first need; OK and Cancel end it.
    explicit TFontDialogForm(const TFont& initial);
    std::string ClassName() const override { return "TFontDialogForm"; }

    // `font` set to the font chosen in the dialog.
    void GetChosenFont(TFont& font) const;

    // The parts, named as the form names them ("edtFont", "lstFont", ...).
    TEdit* edtFont;
    TListBox* lstFont;
    TEdit* edtStyle;
    TListBox* lstStyle;
    TEdit* edtSize;
    TListBox* lstSize;
    TCheckBox* chkStrikeOut;
    TCheckBox* chkUnderline;
    TComboBox* cmbColor;
    TPanel* pnlSample;
    TButton* btnOK;
    TButton* btnCancel;

private:
    void MakeControls();
    void ShowFont(const TFont& font);
    void UpdateSample();
    // The refusal of the boxes' contents; empty when OK may close.
    std::string Refusal() const;
    TColor ChosenColor() const;
    TFontStyles ChosenStyle() const;

    TFont initial_;
    std::string initialName_, initialSize_;
    int initialColorIndex_ = -1;
};

// Shows the font dialog started from `font` and waits; on OK `font`
// becomes the chosen font and the result is true.
bool ExecuteFontDialogForm(TFont& font);
