/*
 * Declares the published properties and events of the form, control, menu and dialog classes to
 * the class registry in one pass. Each DeclareClass<T, Base> call names a class and its parent,
 * then chains properties by name with a getter and setter, optionally a default and, for integers,
 * a table of identifiers. RegisterClass takes each finished chain. The grouped Register functions
 * run in a fixed order from RegisterFormsClasses, whose function-local static makes every later
 * call do nothing. Names with no counterpart in these classes are bound to do-nothing accessors
 * from the anonymous namespace.
 */
#include "vcl/forms/forms_registration.h"

#include "vcl/classes/class_builder.h"
#include "vcl/forms/bit_button.h"
#include "vcl/forms/com_controls.h"
#include "vcl/forms/common_dialogs.h"
#include "vcl/forms/ext_controls.h"
#include "vcl/forms/image_list.h"
#include "vcl/forms/form.h"
#include "vcl/forms/menus.h"
#include "vcl/forms/progress_bar.h"
#include "vcl/forms/rich_edit.h"
#include "vcl/forms/std_controls.h"
#include "vcl/forms/tab_control.h"
#include "vcl/forms/tree_view.h"

namespace {

// Declaration-only values: kept so they read back, without effect.
int32_t IgnoredInteger(const TObject&) { return 0; }
// Each setter discards its value and each getter returns 0 or false. A property bound to these
// takes whatever it is given, never changes the object, and always reads back as 0 or false.
void IgnoreInteger(TObject&, int32_t) {}
bool IgnoredBoolean(const TObject&) { return false; }
void IgnoreBoolean(TObject&, bool) {}

// TFont is declared as a TPersistent, not a component. Controls and the font dialog reach it
// through a Persistent accessor rather than a setter.
void RegisterGraphics() {
    // Each Charset pair ties an identifier to the integer Charset holds, and the default 1 is the
    // value paired with DEFAULT_CHARSET. Color takes its identifiers from ColorIdents() and
    // defaults to clWindowText, while TControl's Color defaults to clBtnFace.
    RegisterClass(DeclareClass<TFont, TPersistent>("TFont")
                      .Integer("Charset", &TFont::Charset, &TFont::SetCharset, 1,
                               {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2},
                                {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129}, {"GB2312_CHARSET", 134},
                                {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161}, {"TURKISH_CHARSET", 162},
                                {"VIETNAMESE_CHARSET", 163}, {"HEBREW_CHARSET", 177}, {"ARABIC_CHARSET", 178},
                                {"BALTIC_CHARSET", 186}, {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},
                                {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255}})
                      .Integer("Color", &TFont::Color, &TFont::SetColor, clWindowText, ColorIdents())
                      .Integer("Height", &TFont::Height, &TFont::SetHeight, -11)
                      .String("Name", &TFont::Name, &TFont::SetName, "MS Sans Serif")
                      .Enum("Pitch", {"fpDefault", "fpVariable", "fpFixed"}, &TFont::Pitch, &TFont::SetPitch, fpDefault)
                      .Integer("Size", &TFont::Size, &TFont::SetSize, 8)
                      .Set("Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, &TFont::Style,
                           &TFont::SetStyle, TFontStyles{}));
}

// TLabel, TBevel, TSplitter and TImage derive from TControl directly. Every other control class in
// this file derives from TWinControl, directly or through TButton, so the properties declared here
// are shared by all of them.
void RegisterControlBase() {
    // Left, Top, Width and Height get no default argument, unlike Visible and Enabled, which
    // default to true. Font has no setter; the lambda hands back the control's own font object.
    // ParentColor and ParentShowHint use the ignoring accessors and read back false. PopupMenu
    // refers to a TPopupMenu, which is only registered later in RegisterMenus.
    RegisterClass(DeclareClass<TControl, TComponent>("TControl")
                      .Integer("Left", &TControl::Left, &TControl::SetLeft)
                      .Integer("Top", &TControl::Top, &TControl::SetTop)
                      .Integer("Width", &TControl::Width, &TControl::SetWidth)
                      .Integer("Height", &TControl::Height, &TControl::SetHeight)
                      .Enum("Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}, &TControl::Align,
                            &TControl::SetAlign, alNone)
                      .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
                      .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
                      .String("Caption", &TControl::Caption, &TControl::SetCaption)
                      .String("Text", &TControl::Text, &TControl::SetText)
                      .Integer("Color", &TControl::Color, &TControl::SetColor, clBtnFace, ColorIdents())
                      .Persistent("Font", [](TControl& c) { return c.Font(); })
                      .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
                      .String("Hint", &TControl::Hint, &TControl::SetHint)
                      .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
                      .Integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext)
                      .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor)
                      .Component<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
                      .Boolean("ParentColor", IgnoredBoolean, IgnoreBoolean)
                      .Boolean("ParentShowHint", IgnoredBoolean, IgnoreBoolean)
                      .Event<TNotifyEvent>("OnClick", &TControl::OnClick, &TControl::SetOnClick)
                      .Event<TNotifyEvent>("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick)
                      .Event<TMouseEvent>("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown)
                      .Event<TMouseEvent>("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp)
                      .Event<TNotifyEvent>("OnResize", &TControl::OnResize, &TControl::SetOnResize));
    // TabOrder defaults to -1, not 0. Focus and keyboard events are declared here rather than on
    // TControl, so the TControl-only classes carry no OnEnter, OnExit or OnKey events.
    RegisterClass(DeclareClass<TWinControl, TControl>("TWinControl")
                      .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
                      .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                      .Event<TNotifyEvent>("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter)
                      .Event<TNotifyEvent>("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit)
                      .Event<TKeyEvent>("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown)
                      .Event<TKeyEvent>("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp)
                      .Event<TKeyPressEvent>("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress));
}

void RegisterForm() {
    // The .Default call redeclares only the default of the inherited Visible, giving TForm 0 where
    // TControl declares true. Client size is declared apart from TControl's Width and Height.
    // BorderIcons defaults to three of its four flags, leaving out biHelp. PixelsPerInch,
    // TextHeight, OldCreateOrder and Scaled go to the ignoring accessors and read back 0 or false.
    RegisterClass(
        DeclareClass<TForm, TWinControl>("TForm")
            .Integer("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
            .Integer("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
            .Enum("Position",
                  {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                   "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
                  &TForm::Position, &TForm::SetPosition, poDesigned)
            .Enum("BorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
                  &TForm::BorderStyle, &TForm::SetBorderStyle, bsSizeable)
            .Set("BorderIcons", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}, &TForm::BorderIcons,
                 &TForm::SetBorderIcons, TBorderIcons{biSystemMenu, biMinimize, biMaximize})
            .Enum("FormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}, &TForm::FormStyle,
                  &TForm::SetFormStyle, fsNormal)
            .Enum("WindowState", {"wsNormal", "wsMinimized", "wsMaximized"}, &TForm::WindowState,
                  &TForm::SetWindowState, wsNormal)
            .Component<TMainMenu>("Menu", &TForm::Menu, &TForm::SetMenu)
            .Component<TWinControl>("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl)
            .Boolean("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview)
            .Default("Visible", int64_t{0})
            .Integer("PixelsPerInch", IgnoredInteger, IgnoreInteger)
            .Integer("TextHeight", IgnoredInteger, IgnoreInteger)
            .Boolean("OldCreateOrder", IgnoredBoolean, IgnoreBoolean)
            .Boolean("Scaled", IgnoredBoolean, IgnoreBoolean)
            .Event<TNotifyEvent>("OnCreate", &TForm::OnCreate, &TForm::SetOnCreate)
            .Event<TNotifyEvent>("OnDestroy", &TForm::OnDestroy, &TForm::SetOnDestroy)
            .Event<TNotifyEvent>("OnShow", &TForm::OnShow, &TForm::SetOnShow)
            .Event<TNotifyEvent>("OnHide", &TForm::OnHide, &TForm::SetOnHide)
            .Event<TNotifyEvent>("OnActivate", &TForm::OnActivate, &TForm::SetOnActivate)
            .Event<TNotifyEvent>("OnDeactivate", &TForm::OnDeactivate, &TForm::SetOnDeactivate)
            .Event<TCloseEvent>("OnClose", &TForm::OnClose, &TForm::SetOnClose)
            .Event<TCloseQueryEvent>("OnCloseQuery", &TForm::OnCloseQuery, &TForm::SetOnCloseQuery));
}

// Shared by TLabel's and TPanel's Alignment, which default to taLeftJustify and taCenter
// respectively, so editing this list changes both properties.
const std::initializer_list<const char*> kAlignments{"taLeftJustify", "taRightJustify", "taCenter"};
// Shared by TPanel's BevelOuter, which defaults to bvRaised, and BevelInner, which defaults to
// bvNone.
const std::initializer_list<const char*> kBevels{"bvNone", "bvLowered", "bvRaised", "bvSpace"};

// The basic controls, plus TPicture, which is declared here ahead of TBitBtn.
void RegisterStandardControls() {
    // TLabel derives from TControl, so it has no TabOrder, TabStop or key events. FocusControl is
    // declared as a reference to a TWinControl.
    RegisterClass(DeclareClass<TLabel, TControl>("TLabel")
                      .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
                      .Enum("Alignment", kAlignments, &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
                      .Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
                      .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
                      .Component<TWinControl>("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl));
    // Each ModalResult pair ties an mr identifier to its constant, and the default is mrNone.
    // Default and Cancel are plain booleans with no default argument.
    RegisterClass(DeclareClass<TButton, TWinControl>("TButton")
                      .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone,
                               {{"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}, {"mrAbort", mrAbort},
                                {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore}, {"mrYes", mrYes}, {"mrNo", mrNo},
                                {"mrAll", mrAll}, {"mrNoToAll", mrNoToAll}, {"mrYesToAll", mrYesToAll}})
                      .Boolean("Default", &TButton::Default, &TButton::SetDefault)
                      .Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel));
    // TPicture carries its whole content as a single binary Data property.
    RegisterClass(DeclareClass<TPicture, TPersistent>("TPicture").Binary("Data", &TPicture::Data, &TPicture::SetData));
    // TBitBtn derives from TButton, so it also carries ModalResult, Default and Cancel. Glyph has
    // no setter and is reached through the button's own object. NumGlyphs reads back 0 whatever is
    // set.
    RegisterClass(DeclareClass<TBitBtn, TButton>("TBitBtn")
                      .Persistent("Glyph", [](TBitBtn& b) { return b.Glyph(); })
                      .Enum("Kind", {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
                                     "bkRetry", "bkIgnore", "bkAll"},
                            &TBitBtn::Kind, &TBitBtn::SetKind, bkCustom)
                      .Enum("Layout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"}, &TBitBtn::Layout,
                            &TBitBtn::SetLayout, blGlyphLeft)
                      .Integer("NumGlyphs", IgnoredInteger, IgnoreInteger));
    // PasswordChar is the only property in this file declared with .Char. MaxLength has no default
    // argument.
    RegisterClass(DeclareClass<TEdit, TWinControl>("TEdit")
                      .Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly)
                      .Integer("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
                      .Char("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar)
                      .Event<TNotifyEvent>("OnChange", &TEdit::OnChange, &TEdit::SetOnChange));
    // Lines is a string list reached through an accessor with no setter. WordWrap defaults to true
    // here, while TLabel's WordWrap has no default argument.
    RegisterClass(DeclareClass<TMemo, TWinControl>("TMemo")
                      .Strings("Lines", [](TMemo& m) { return m.Lines(); })
                      .Boolean("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly)
                      .Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true)
                      .Boolean("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs)
                      .Enum("ScrollBars", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}, &TMemo::ScrollBars,
                            &TMemo::SetScrollBars, ssNone)
                      .Event<TNotifyEvent>("OnChange", &TMemo::OnChange, &TMemo::SetOnChange));
    // TCheckBox and TRadioButton each declare their own Checked; the only base they share here is
    // TWinControl.
    RegisterClass(DeclareClass<TCheckBox, TWinControl>("TCheckBox")
                      .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked));
    RegisterClass(DeclareClass<TRadioButton, TWinControl>("TRadioButton")
                      .Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked));
    // TGroupBox adds nothing to what TWinControl declares.
    RegisterClass(DeclareClass<TGroupBox, TWinControl>("TGroupBox"));
    // BorderWidth gets no default argument, unlike the two bevels and the alignment.
    RegisterClass(DeclareClass<TPanel, TWinControl>("TPanel")
                      .Enum("BevelOuter", kBevels, &TPanel::BevelOuter, &TPanel::SetBevelOuter, bvRaised)
                      .Enum("BevelInner", kBevels, &TPanel::BevelInner, &TPanel::SetBevelInner, bvNone)
                      .Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth)
                      .Enum("Alignment", kAlignments, &TPanel::Alignment, &TPanel::SetAlignment, taCenter));
    // ItemHeight reads through DeclaredItemHeight rather than an ItemHeight getter. TComboBox's
    // ItemHeight, by contrast, goes to the ignoring accessors and reads back 0.
    RegisterClass(DeclareClass<TListBox, TWinControl>("TListBox")
                      .Strings("Items", [](TListBox& l) { return l.Items(); })
                      .Boolean("Sorted", &TListBox::Sorted, &TListBox::SetSorted)
                      .Boolean("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect)
                      .Integer("ItemHeight", &TListBox::DeclaredItemHeight, &TListBox::SetItemHeight));
    // DropDownCount defaults to 8 and Style defaults to csDropDown, the first of its five names.
    RegisterClass(DeclareClass<TComboBox, TWinControl>("TComboBox")
                      .Strings("Items", [](TComboBox& c) { return c.Items(); })
                      .Enum("Style", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"},
                            &TComboBox::Style, &TComboBox::SetStyle, csDropDown)
                      .Boolean("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted)
                      .Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8)
                      .Integer("ItemHeight", IgnoredInteger, IgnoreInteger)
                      .Event<TNotifyEvent>("OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange));
}

void RegisterRichEdit() {
    // TRichEdit derives from TWinControl, not TMemo, so it declares its own Lines, ReadOnly,
    // WantTabs, WordWrap and ScrollBars. HideSelection and WordWrap default to true.
    // OnProtectChange is the only event here with the TRichEditProtectChangeEvent signature.
    RegisterClass(
        DeclareClass<TRichEdit, TWinControl>("TRichEdit")
            .Strings("Lines", [](TRichEdit& r) { return r.Lines(); })
            .Boolean("PlainText", &TRichEdit::PlainText, &TRichEdit::SetPlainText)
            .Boolean("ReadOnly", &TRichEdit::ReadOnly, &TRichEdit::SetReadOnly)
            .Boolean("WantTabs", &TRichEdit::WantTabs, &TRichEdit::SetWantTabs)
            .Boolean("WordWrap", &TRichEdit::WordWrap, &TRichEdit::SetWordWrap, true)
            .Boolean("HideSelection", &TRichEdit::HideSelection, &TRichEdit::SetHideSelection, true)
            .Enum("ScrollBars", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}, &TRichEdit::ScrollBars,
                  &TRichEdit::SetScrollBars, ssNone)
            .Event<TRichEditProtectChangeEvent>("OnProtectChange", &TRichEdit::OnProtectChange,
                                                &TRichEdit::SetOnProtectChange)
            .Event<TNotifyEvent>("OnChange", &TRichEdit::OnChange, &TRichEdit::SetOnChange)
            .Event<TNotifyEvent>("OnSelectionChange", &TRichEdit::OnSelectionChange, &TRichEdit::SetOnSelectionChange));
}

// The graphic, common and tree controls, plus the non-visual TTimer and TImageList.
void RegisterMoreControls() {
    // Shape defaults to bsBox and Style to bsLowered. Each property has its own list, separate
    // from TForm's bs-prefixed BorderStyle names.
    RegisterClass(DeclareClass<TBevel, TControl>("TBevel")
                      .Enum("Shape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"},
                            &TBevel::Shape, &TBevel::SetShape, bsBox)
                      .Enum("Style", {"bsLowered", "bsRaised"}, &TBevel::Style, &TBevel::SetStyle, bsLowered));
    // The .Default call gives the inherited Align a default of alLeft for TSplitter instead of
    // TControl's alNone. MinSize defaults to 30.
    RegisterClass(DeclareClass<TSplitter, TControl>("TSplitter")
                      .Integer("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize, 30)
                      .Event<TNotifyEvent>("OnMoved", &TSplitter::OnMoved, &TSplitter::SetOnMoved)
                      .Default("Align", int64_t{alLeft}));
    // Picture has no setter; the accessor hands back the image's own object. The four booleans
    // have no default argument.
    RegisterClass(DeclareClass<TImage, TControl>("TImage")
                      .Persistent("Picture", [](TImage& i) { return i.Picture(); })
                      .Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch)
                      .Boolean("Center", &TImage::Center, &TImage::SetCenter)
                      .Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize)
                      .Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent));
    // TTimer derives from TComponent, so it declares no position or size. Enabled defaults to true
    // and Interval to 1000.
    RegisterClass(DeclareClass<TTimer, TComponent>("TTimer")
                      .Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
                      .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
                      .Event<TNotifyEvent>("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer));
    // TStatusPanel derives from TCollectionItem and is declared ahead of TStatusBar, whose Panels
    // property is a collection. Width defaults to 50.
    RegisterClass(DeclareClass<TStatusPanel, TCollectionItem>("TStatusPanel")
                      .String("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
                      .Integer("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth, 50));
    // The .Default call gives Align a default of alBottom for TStatusBar. Panels is reached
    // through a Collection accessor with no setter.
    RegisterClass(DeclareClass<TStatusBar, TWinControl>("TStatusBar")
                      .String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
                      .Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel)
                      .Collection("Panels", [](TStatusBar& b) { return b.Panels(); })
                      .Default("Align", int64_t{alBottom}));
    // Min 0, Max 100 and Position 0 are all given as explicit defaults. TUpDown gives only Max 100
    // and leaves Min and Position without default arguments.
    RegisterClass(DeclareClass<TProgressBar, TWinControl>("TProgressBar")
                      .Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
                      .Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
                      .Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0));
    // TabIndex defaults to -1. OnChanging uses TTabChangingEvent, apart from the TNotifyEvent
    // OnChange.
    RegisterClass(DeclareClass<TTabControl, TWinControl>("TTabControl")
                      .Strings("Tabs", [](TTabControl& t) { return t.Tabs(); })
                      .Integer("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex, -1)
                      .Event<TTabChangingEvent>("OnChanging", &TTabControl::OnChanging, &TTabControl::SetOnChanging)
                      .Event<TNotifyEvent>("OnChange", &TTabControl::OnChange, &TTabControl::SetOnChange));
    // OnClick is declared again with the TUDClickEvent signature, although TControl already
    // declares an OnClick as TNotifyEvent. Increment defaults to 1, and Orientation defaults to
    // udVertical. Associate refers to a TWinControl.
    RegisterClass(DeclareClass<TUpDown, TWinControl>("TUpDown")
                      .Integer("Min", &TUpDown::Min, &TUpDown::SetMin)
                      .Integer("Max", &TUpDown::Max, &TUpDown::SetMax, 100)
                      .Integer("Position", &TUpDown::Position, &TUpDown::SetPosition)
                      .Integer("Increment", &TUpDown::Increment, &TUpDown::SetIncrement, 1)
                      .Boolean("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap)
                      .Enum("Orientation", {"udHorizontal", "udVertical"}, &TUpDown::Orientation,
                            &TUpDown::SetOrientation, udVertical)
                      .Component<TWinControl>("Associate", &TUpDown::Associate, &TUpDown::SetAssociate)
                      .Event<TUDClickEvent>("OnClick", &TUpDown::OnClick, &TUpDown::SetOnClick)
                      .Event<TUDChangingEvent>("OnChanging", &TUpDown::OnChanging, &TUpDown::SetOnChanging));
    // TSpinButton declares only its two click events.
    RegisterClass(DeclareClass<TSpinButton, TWinControl>("TSpinButton")
                      .Event<TNotifyEvent>("OnUpClick", &TSpinButton::OnUpClick, &TSpinButton::SetOnUpClick)
                      .Event<TNotifyEvent>("OnDownClick", &TSpinButton::OnDownClick, &TSpinButton::SetOnDownClick));
    // TImageList is registered before TTreeView, whose Images property refers to it. Width and
    // Height both default to 16.
    RegisterClass(DeclareClass<TImageList, TComponent>("TImageList")
                      .Integer("Width", &TImageList::Width, &TImageList::SetWidth, 16)
                      .Integer("Height", &TImageList::Height, &TImageList::SetHeight, 16));
    // Indent defaults to 19 and HideSelection to true. OnChange uses TTVChangedEvent rather than
    // TNotifyEvent.
    RegisterClass(DeclareClass<TTreeView, TWinControl>("TTreeView")
                      .Component<TImageList>("Images", &TTreeView::Images, &TTreeView::SetImages)
                      .Boolean("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly)
                      .Integer("Indent", &TTreeView::Indent, &TTreeView::SetIndent, 19)
                      .Boolean("RightClickSelect", &TTreeView::RightClickSelect, &TTreeView::SetRightClickSelect)
                      .Boolean("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection, true)
                      .Event<TTVChangedEvent>("OnChange", &TTreeView::OnChange, &TTreeView::SetOnChange));
}

// TPopupMenu and TMainMenu are registered here, although TControl and TForm, registered earlier,
// already refer to them.
void RegisterMenus() {
    // TMenuItem is a TComponent, not a control, so it declares its own Caption, Enabled, Visible,
    // Hint and OnClick. ShortCut is a plain integer with no identifier table.
    RegisterClass(DeclareClass<TMenuItem, TComponent>("TMenuItem")
                      .String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
                      .Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut)
                      .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
                      .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
                      .Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
                      .String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
                      .Event<TNotifyEvent>("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick));
    // TMenu and TMainMenu add no properties of their own.
    RegisterClass(DeclareClass<TMenu, TComponent>("TMenu"));
    RegisterClass(DeclareClass<TMainMenu, TMenu>("TMainMenu"));
    // TPopupMenu adds only OnPopup.
    RegisterClass(DeclareClass<TPopupMenu, TMenu>("TPopupMenu")
                      .Event<TNotifyEvent>("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup));
}

void RegisterDialogs() {
    // TCommonDialog carries only HelpContext, which every dialog below inherits.
    RegisterClass(DeclareClass<TCommonDialog, TComponent>("TCommonDialog")
                      .Integer("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext));
    // FilterIndex defaults to 1. Options lists twenty flag names, and only ofHideReadOnly is set
    // by default.
    RegisterClass(
        DeclareClass<TOpenDialog, TCommonDialog>("TOpenDialog")
            .String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
            .String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
            .String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
            .Integer("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1)
            .String("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
            .String("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle)
            .Set("Options",
                 {"ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir", "ofShowHelp", "ofNoValidate",
                  "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt",
                  "ofShareAware", "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton", "ofNoLongNames",
                  "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing"},
                 &TOpenDialog::Options, &TOpenDialog::SetOptions, TOpenOptions{ofHideReadOnly}));
    // TSaveDialog declares nothing of its own and takes every property through TOpenDialog.
    RegisterClass(DeclareClass<TSaveDialog, TOpenDialog>("TSaveDialog"));
    // Font is reached through an accessor with no setter, just as TControl's Font is.
    RegisterClass(DeclareClass<TFontDialog, TCommonDialog>("TFontDialog")
                      .Persistent("Font", [](TFontDialog& d) { return d.Font(); }));
    // Color uses the same ColorIdents() table as TFont and TControl and defaults to clBlack.
    RegisterClass(DeclareClass<TColorDialog, TCommonDialog>("TColorDialog")
                      .Integer("Color", &TColorDialog::Color, &TColorDialog::SetColor, clBlack, ColorIdents()));
}

}  // namespace

// Can be called any number of times; only the first call registers anything.
void RegisterFormsClasses() {
    // The language initialises a function-local static once, even with concurrent callers, so this
    // lambda runs a single time.
    static const bool registered = [] {
        // This order keeps every parent declared in this file ahead of its subclasses: TControl
        // and TWinControl come before TForm and the controls, TButton before TBitBtn, TMenu before
        // TMainMenu and TPopupMenu, and TCommonDialog and TOpenDialog before TSaveDialog.
        RegisterGraphics();
        RegisterControlBase();
        RegisterForm();
        RegisterStandardControls();
        RegisterRichEdit();
        RegisterMoreControls();
        RegisterMenus();
        RegisterDialogs();
        // The returned value exists only to give the static something to hold.
        return true;
    }();
    (void)registered;
}
