/*
 * Builds and runs a modal font chooser for a TFont. The constructor copies the starting font into
 * initial_, lays out edit boxes paired with lists for name, style and size, adds effect checkboxes
 * and a colour combo, and fills them all through ShowFont. Each edit box's change handler selects
 * the matching list entry, each list click copies its entry back into the box, and each of these
 * changes rebuilds the sample panel through GetChosenFont. GetChosenFont starts from initial_ and
 * overrides only what the user altered. On OK the close query runs Refusal and keeps the dialog
 * open while it returns a message.
 */
#include "vcl/forms/font_dialog_form.h"

#include <QComboBox>
#include <QPixmap>
#include <array>
#include <charconv>

#include "vcl/forms/message_dialogs.h"
#include "vcl/forms/qt_graphics.h"
#include "vcl/forms/std_controls.h"
#include "vcl/rtf/windows_fonts.h"
#include "vcl/system/strutils.h"

namespace {

// Typed sizes outside kMinSize..kMaxSize are refused by Refusal and ignored by GetChosenFont.
constexpr int32_t kMinSize = 1;
constexpr int32_t kMaxSize = 1638;
// The entries of the size list; a typed size need not be one of them.
constexpr std::array<int32_t, 16> kSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// In this order the index holds italic as 1 and bold as 2, which StyleName and ChosenStyle both
// rely on.
constexpr std::array<const char*, 4> kStyles{"Regular", "Italic", "Bold", "Bold Italic"};

struct NamedColor {
    const char* name;
    TColor color;
};
// The combo's first entries in this order; ShowFont, ChosenColor and the swatch loop use a combo
// index as an index into this array, so an entry past these sixteen has no colour here.
constexpr std::array<NamedColor, 16> kColors{{
    {"Black", clBlack}, {"Maroon", clMaroon}, {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy}, {"Purple", clPurple}, {"Teal", clTeal}, {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed}, {"Lime", clLime}, {"Yellow", clYellow},
    {"Blue", clBlue}, {"Fuchsia", clFuchsia}, {"Aqua", clAqua}, {"White", clWhite},
}};
// Appended to the combo only when the starting colour equals none of kColors.
constexpr const char* kCustomColor = "Custom";

// The control is owned by `owner`, which frees it, and placed inside `parent`, which may differ:
// the effects group box holds controls that the form owns.
template <class Control>
Control* Make(TWinControl* parent, TComponent* owner, const char* name, int32_t left, int32_t top, int32_t width,
              int32_t height) {
    auto* control = new Control(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// A label whose access key focuses `focus`.
void MakeLabel(TWinControl* parent, TComponent* owner, const char* name, const char* caption, int32_t left, int32_t top,
               TWinControl* focus) {
    auto* label = new TLabel(owner);
    label->SetName(name);
    label->SetParent(parent);
    label->SetLeft(left);
    label->SetTop(top);
    label->SetFocusControl(focus);
    label->SetCaption(caption);
}

void SetItems(TStrings* items, const std::vector<std::string>& entries) {
    TStringList list;
    for (const std::string& entry : entries) list.Add(entry);
    items->Assign(&list);
}

// The index of the entry equal to `text` ignoring case, else of the first
// one starting with it (for typing in a box); -1 when none does.
int MatchingEntry(TStrings* items, const std::string& text, bool prefix) {
    // An exact match wins over a prefix match even when it comes later. For entries Arial and
    // Arial Black, "arial b" finds no exact match and returns 1 by prefix, while "ari" returns 0.
    for (int i = 0; i < items->Count(); ++i) {
        if (SameText(items->Strings(i), text)) return i;
    }
    // An empty text never matches by prefix, so clearing a box leaves its list with no selection
    // unless some entry is itself empty.
    if (!prefix || text.empty()) return -1;
    for (int i = 0; i < items->Count(); ++i) {
        const std::string entry = items->Strings(i);
        if (entry.size() >= text.size() && SameText(entry.substr(0, text.size()), text)) return i;
    }
    return -1;
}

std::string StyleName(TFontStyles style) {
    // Bold counts 2 and italic 1, so bold italic gives 3, "Bold Italic"; strike-out and underline
    // play no part in the name.
    const int index = (style.Contains(fsBold) ? 2 : 0) + (style.Contains(fsItalic) ? 1 : 0);
    return kStyles[static_cast<size_t>(index)];
}

// The whole number the text holds (blanks around it allowed).
bool ParseSize(const std::string& text, int32_t& size) {
    // Only spaces are trimmed. For " 12 " the digits span 1..2 and size becomes 12, while "12pt",
    // a tab next to the digits or a value too big for int32_t is refused.
    const size_t first = text.find_first_not_of(' ');
    // An empty or all-space text holds no number.
    if (first == std::string::npos) return false;
    const size_t last = text.find_last_not_of(' ');
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, size);
    // Both checks are needed, because from_chars succeeds on "12x" and stops at the x.
    return error == std::errc() && stop == end;
}

// A filled 22x12 picture used as a colour combo item's icon.
QPixmap Swatch(TColor color) {
    QPixmap swatch(22, 12);
    swatch.fill(ToQColor(color));
    return swatch;
}

}  // namespace

// initial_ is copied first because ShowFont, Refusal, ChosenColor and GetChosenFont all read it.
TFontDialogForm::TFontDialogForm(const TFont& initial) : TForm(nullptr) {
    initial_.Assign(&initial);
    SetName("FontDialog");
    SetCaption("Font");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 430, 290);
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    // The controls must exist before ShowFont fills them, and ShowFont runs before the handlers
    // below are attached, so none of this form's handlers reacts to the initial filling.
    MakeControls();
    ShowFont(initial_);

    // The font and style boxes match by prefix, so typing part of a name selects an entry.
    edtFont->SetOnChange(TNotifyEvent(this, [this](TObject*) {
        lstFont->SetItemIndex(MatchingEntry(lstFont->Items(), edtFont->Text(), true));
        UpdateSample();
    }));
    lstFont->SetOnClick(TNotifyEvent(this, [this](TObject*) {
        if (lstFont->ItemIndex() >= 0) edtFont->SetText(lstFont->Items()->Strings(lstFont->ItemIndex()));
    }));
    edtStyle->SetOnChange(TNotifyEvent(this, [this](TObject*) {
        lstStyle->SetItemIndex(MatchingEntry(lstStyle->Items(), edtStyle->Text(), true));
        UpdateSample();
    }));
    lstStyle->SetOnClick(TNotifyEvent(this, [this](TObject*) {
        if (lstStyle->ItemIndex() >= 0) edtStyle->SetText(lstStyle->Items()->Strings(lstStyle->ItemIndex()));
    }));
    // The size box matches exactly, so typing "1" on the way to "12" does not select 10.
    edtSize->SetOnChange(TNotifyEvent(this, [this](TObject*) {
        lstSize->SetItemIndex(MatchingEntry(lstSize->Items(), edtSize->Text(), false));
        UpdateSample();
    }));
    lstSize->SetOnClick(TNotifyEvent(this, [this](TObject*) {
        if (lstSize->ItemIndex() >= 0) edtSize->SetText(lstSize->Items()->Strings(lstSize->ItemIndex()));
    }));
    const TNotifyEvent sample(this, [this](TObject*) { UpdateSample(); });
    chkStrikeOut->SetOnClick(sample);
    chkUnderline->SetOnClick(sample);
    cmbColor->SetOnChange(sample);
    // Only OK is checked, so Cancel closes whatever the boxes hold. Setting canClose false makes
    // TForm::CloseModal clear ModalResult, and ShowModal keeps running.
    SetOnCloseQuery(TCloseQueryEvent(this, [this](TObject*, bool& canClose) {
        if (ModalResult() != mrOk) return;
        const std::string refusal = Refusal();
        if (refusal.empty()) return;
        canClose = false;
        MessageBox(refusal, "Font", MB_OK | MB_ICONEXCLAMATION);
    }));
    // The handlers were attached after ShowFont, so the sample is built once here from the
    // starting font.
    UpdateSample();
}

void TFontDialogForm::MakeControls() {
    // Each label is made after the edit it focuses, since MakeLabel needs that control for its
    // access key.
    edtFont = Make<TEdit>(this, this, "edtFont", 8, 24, 150, 21);
    lstFont = Make<TListBox>(this, this, "lstFont", 8, 45, 150, 110);
    MakeLabel(this, this, "lblFont", "&Font:", 8, 8, edtFont);
    edtStyle = Make<TEdit>(this, this, "edtStyle", 166, 24, 108, 21);
    lstStyle = Make<TListBox>(this, this, "lstStyle", 166, 45, 108, 110);
    MakeLabel(this, this, "lblStyle", "Font st&yle:", 166, 8, edtStyle);
    edtSize = Make<TEdit>(this, this, "edtSize", 282, 24, 52, 21);
    lstSize = Make<TListBox>(this, this, "lstSize", 282, 45, 52, 110);
    MakeLabel(this, this, "lblSize", "&Size:", 282, 8, edtSize);

    btnOK = Make<TButton>(this, this, "btnOK", 344, 24, 75, 23);
    btnOK->SetCaption("OK");
    // mrOk ends ShowModal through the close query; Default lets Enter click this button, and
    // Cancel lets Escape click btnCancel.
    btnOK->SetModalResult(mrOk);
    btnOK->SetDefault(true);
    btnCancel = Make<TButton>(this, this, "btnCancel", 344, 53, 75, 23);
    btnCancel->SetCaption("Cancel");
    btnCancel->SetModalResult(mrCancel);
    btnCancel->SetCancel(true);

    auto* effects = Make<TGroupBox>(this, this, "grpEffects", 8, 163, 150, 112);
    effects->SetCaption("Effects");
    // Parented to the group box but owned by the form, so the form frees them.
    chkStrikeOut = Make<TCheckBox>(effects, this, "chkStrikeOut", 10, 20, 120, 17);
    chkStrikeOut->SetCaption("Stri&keout");
    chkUnderline = Make<TCheckBox>(effects, this, "chkUnderline", 10, 40, 120, 17);
    chkUnderline->SetCaption("&Underline");
    cmbColor = Make<TComboBox>(effects, this, "cmbColor", 10, 78, 128, 22);
    MakeLabel(effects, this, "lblColor", "&Color:", 10, 62, cmbColor);
    // A drop-down list takes no typed colour, so ItemIndex alone decides ChosenColor.
    cmbColor->SetStyle(csDropDownList);

    auto* sample = Make<TGroupBox>(this, this, "grpSample", 166, 163, 168, 80);
    sample->SetCaption("Sample");
    pnlSample = Make<TPanel>(sample, this, "pnlSample", 8, 18, 152, 54);
    pnlSample->SetBevelOuter(bvLowered);
    pnlSample->SetCaption("AaBbYyZz");

    std::vector<std::string> fonts;
    // Only fonts marked Offered are listed; ShowFont adds the starting font when it is not among
    // them.
    for (const TWindowsFont& font : WindowsFonts()) {
        if (font.Offered) fonts.emplace_back(font.Name);
    }
    SetItems(lstFont->Items(), fonts);
    SetItems(lstStyle->Items(), {kStyles.begin(), kStyles.end()});
    std::vector<std::string> sizes;
    for (int32_t size : kSizes) sizes.push_back(std::to_string(size));
    SetItems(lstSize->Items(), sizes);
    std::vector<std::string> colors;
    for (const NamedColor& color : kColors) colors.emplace_back(color.name);
    SetItems(cmbColor->Items(), colors);
    // Before the form is shown this only records the control, and ShowWindow focuses it later.
    SetActiveControl(edtFont);
}

void TFontDialogForm::ShowFont(const TFont& font) {
    // Remembered so that an unchanged name comes back exactly as given, even one outside the list
    // or in another letter case.
    initialName_ = font.Name();
    // The name is inserted by case-insensitive order, which keeps the list sorted only if it
    // already was. For Arial, Courier and a starting font Bogus, the loop stops at 1 and Bogus
    // goes between them.
    if (!initialName_.empty() && MatchingEntry(lstFont->Items(), initialName_, false) < 0) {
        // Keep the list in order with the font that is not one of its own.
        int at = 0;
        while (at < lstFont->Items()->Count() && CompareText(lstFont->Items()->Strings(at), initialName_) < 0) ++at;
        lstFont->Items()->Insert(at, initialName_);
    }
    edtFont->SetText(initialName_);
    lstFont->SetItemIndex(MatchingEntry(lstFont->Items(), initialName_, false));
    edtStyle->SetText(StyleName(font.Style()));
    lstStyle->SetItemIndex(MatchingEntry(lstStyle->Items(), edtStyle->Text(), false));
    // Kept as text so Refusal and GetChosenFont can compare against it; a size that is not on the
    // list leaves the list unselected.
    initialSize_ = std::to_string(font.Size());
    edtSize->SetText(initialSize_);
    lstSize->SetItemIndex(MatchingEntry(lstSize->Items(), initialSize_, false));
    chkStrikeOut->SetChecked(font.Style().Contains(fsStrikeOut));
    chkUnderline->SetChecked(font.Style().Contains(fsUnderline));

    // The comparison is by RGB, so a system colour whose value equals a standard one selects that
    // entry; when several entries are equal the loop keeps the last.
    const TColor rgb = ColorToRGB(font.Color());
    initialColorIndex_ = -1;
    for (size_t i = 0; i < kColors.size(); ++i) {
        if (kColors[i].color == rgb) initialColorIndex_ = static_cast<int>(i);
    }
    // The appended Custom entry gets the starting colour as its swatch in the loop below.
    if (initialColorIndex_ < 0) {
        cmbColor->Items()->Add(kCustomColor);
        initialColorIndex_ = cmbColor->Items()->Count() - 1;
    }
    // The cast relies on the combo's widget being a QComboBox; item icons are the only thing set
    // through Qt directly.
    auto* combo = static_cast<QComboBox*>(cmbColor->Widget());
    for (int i = 0; i < cmbColor->Items()->Count(); ++i) {
        // Indices past kColors belong to Custom and show the starting colour.
        combo->setItemIcon(i, Swatch(i < static_cast<int>(kColors.size()) ? kColors[static_cast<size_t>(i)].color : rgb));
    }
    cmbColor->SetItemIndex(initialColorIndex_);
}

TColor TFontDialogForm::ChosenColor() const {
    const int index = cmbColor->ItemIndex();
    // Leaving the entry shown at the start returns the starting colour itself, not that entry's
    // RGB, so a colour that only matched an entry by value stays as it was.
    if (index == initialColorIndex_ || index < 0) return initial_.Color();
    return index < static_cast<int>(kColors.size()) ? kColors[static_cast<size_t>(index)].color : initial_.Color();
}

TFontStyles TFontDialogForm::ChosenStyle() const {
    TFontStyles style;
    // Italic and bold come from the typed style's position in the list, laid out as in kStyles. An
    // unknown style gives neither, and Refusal reports it before OK can close.
    const int index = MatchingEntry(lstStyle->Items(), edtStyle->Text(), false);
    if (index == 1 || index == 3) style.Include(fsItalic);
    if (index == 2 || index == 3) style.Include(fsBold);
    if (chkStrikeOut->Checked()) style.Include(fsStrikeOut);
    if (chkUnderline->Checked()) style.Include(fsUnderline);
    return style;
}

std::string TFontDialogForm::Refusal() const {
    // The starting name passes even when it is absent from the list.
    if (edtFont->Text() != initialName_ && MatchingEntry(lstFont->Items(), edtFont->Text(), false) < 0)
        return "There is no font with that name.\nChoose a font from the list of fonts.";
    if (MatchingEntry(lstStyle->Items(), edtStyle->Text(), false) < 0)
        return "There is no style of this font by that name.\nChoose a style from the list of styles.";
    // An untouched size is not parsed, so a starting size outside the range, such as 0, still lets
    // OK close and comes back unchanged.
    if (edtSize->Text() != initialSize_) {
        int32_t size = 0;
        if (!ParseSize(edtSize->Text(), size)) return "Size must be a number.";
        if (size < kMinSize || size > kMaxSize) return "Size must be between 1 and 1638 points.";
    }
    return {};
}

void TFontDialogForm::GetChosenFont(TFont& font) const {
    // Starting from a copy of initial_ keeps every property that this dialog does not show.
    font.Assign(&initial_);
    if (edtFont->Text() != initialName_) {
        const int index = MatchingEntry(lstFont->Items(), edtFont->Text(), false);
        // A case-insensitive match takes the list's spelling, so typing "arial" gives "Arial". A
        // name not in the list is used as typed, which on OK Refusal has already blocked.
        const std::string name = index >= 0 ? lstFont->Items()->Strings(index) : edtFont->Text();
        font.SetName(name);
        const TWindowsFont* known = FindWindowsFont(name);
        // The charset comes from the known font table, or 0 when the name is not in it, and the
        // pitch goes back to default.
        font.SetCharset(known != nullptr ? known->Charset : 0);
        font.SetPitch(fpDefault);
    }
    int32_t size = 0;
    // An invalid or out-of-range typed size keeps the starting size, so the sample stays drawable
    // while the user types.
    if (edtSize->Text() != initialSize_ && ParseSize(edtSize->Text(), size) && size >= kMinSize && size <= kMaxSize)
        font.SetSize(size);
    font.SetColor(ChosenColor());
    font.SetStyle(ChosenStyle());
}

void TFontDialogForm::UpdateSample() {
    TFont sample;
    // The sample goes through the same path as the result, so it shows what OK would return.
    GetChosenFont(sample);
    pnlSample->Font()->Assign(&sample);
}

bool ExecuteFontDialogForm(TFont& font) {
    // The form lives on the stack, and GetChosenFont reads its controls before it is destroyed.
    TFontDialogForm form(font);
    if (form.ShowModal() != mrOk) return false;
    form.GetChosenFont(font);
    return true;
}
