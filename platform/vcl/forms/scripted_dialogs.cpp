/*
 * Implements the test dialog service. Answers are queued by the Answer and Cancel methods and
 * consumed front to back by the dialog calls. Each dialog call first builds and records a
 * TAskedDialog, then Take checks that an answer remains and that its kind matches, raising
 * EDialogScript that describes the question otherwise. The answer then fills the caller's
 * out-parameters or, for modal forms, runs the scripted action on the form.
 */
#include "vcl/forms/scripted_dialogs.h"

#include "vcl/forms/form.h"

const char* DialogKindName(TDialogKind kind) {
    switch (kind) {
        case TDialogKind::dkMessage: return "message box";
        case TDialogKind::dkInput: return "input box";
        case TDialogKind::dkOpenFile: return "open dialog";
        case TDialogKind::dkSaveFile: return "save dialog";
        case TDialogKind::dkFont: return "font dialog";
        case TDialogKind::dkColor: return "colour dialog";
        case TDialogKind::dkModalForm: return "modal form";
    }
    // Reached only for a value outside the enumerators.
    return "dialog";
}

TAskedDialog& TAskedDialog::operator=(const TAskedDialog& other) {
    Kind = other.Kind;
    Caption = other.Caption;
    Text = other.Text;
    DlgType = other.DlgType;
    Buttons = other.Buttons;
    DefaultButton = other.DefaultButton;
    Value = other.Value;
    File = other.File;
    // Font is copied with Assign and every other field by plain assignment; the copy constructor
    // relies on this operator.
    Font.Assign(&other.Font);
    Color = other.Color;
    return *this;
}

TScriptedDialogs& TScriptedDialogs::Queue(Scripted answer) {
    answers_.push_back(std::move(answer));
    return *this;
}

TScriptedDialogs& TScriptedDialogs::Answer(TModalResult result) {
    // A message answer carries only the modal result; whether it matches a button is checked when
    // the message box is shown.
    Scripted a(TDialogKind::dkMessage);
    a.result = result;
    return Queue(a);
}

TScriptedDialogs& TScriptedDialogs::AnswerInput(const std::string& text) {
    Scripted a(TDialogKind::dkInput);
    a.text = text;
    return Queue(a);
}

TScriptedDialogs& TScriptedDialogs::CancelInput() {
    Scripted a(TDialogKind::dkInput);
    a.confirmed = false;
    return Queue(a);
}

// Queued as dkOpenFile, the kind ChooseFile expects for save dialogs too.
TScriptedDialogs& TScriptedDialogs::AnswerFile(const std::string& windowsPath, int filterIndex) {
    Scripted a(TDialogKind::dkOpenFile);
    a.text = windowsPath;
    a.filterIndex = filterIndex;
    return Queue(a);
}

TScriptedDialogs& TScriptedDialogs::CancelFile() {
    Scripted a(TDialogKind::dkOpenFile);
    a.confirmed = false;
    return Queue(a);
}

TScriptedDialogs& TScriptedDialogs::AnswerFont(const TFont& font) {
    Scripted a(TDialogKind::dkFont);
    // The font's properties are copied when queued, so later changes to `font` do not alter the
    // answer.
    a.fontName = font.Name();
    a.fontSize = font.Size();
    a.color = font.Color();
    a.fontStyle = font.Style();
    return Queue(a);
}

TScriptedDialogs& TScriptedDialogs::CancelFont() {
    Scripted a(TDialogKind::dkFont);
    a.confirmed = false;
    return Queue(a);
}

TScriptedDialogs& TScriptedDialogs::AnswerColor(TColor color) {
    Scripted a(TDialogKind::dkColor);
    a.color = color;
    return Queue(a);
}

TScriptedDialogs& TScriptedDialogs::CancelColor() {
    Scripted a(TDialogKind::dkColor);
    a.confirmed = false;
    return Queue(a);
}

TScriptedDialogs& TScriptedDialogs::AnswerForm(std::function<void(TForm&)> action) {
    Scripted a(TDialogKind::dkModalForm);
    a.formAction = std::move(action);
    return Queue(a);
}

const TAskedDialog& TScriptedDialogs::Asked(int index) const {
    // After two questions, Asked(2) throws "Dialog 2 was not asked; 2 were"; LastAsked with
    // nothing asked calls Asked(-1) and throws as well.
    if (index < 0 || index >= AskedCount()) {
        throw EDialogScript("Dialog " + std::to_string(index) + " was not asked; " + std::to_string(AskedCount()) +
                            " were");
    }
    return asked_[static_cast<size_t>(index)];
}

const TAskedDialog& TScriptedDialogs::LastAsked() const { return Asked(AskedCount() - 1); }

std::vector<std::string> TScriptedDialogs::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& asked : asked_) {
        if (asked.Kind == TDialogKind::dkMessage) texts.push_back(asked.Caption + ": " + asked.Text);
    }
    return texts;
}

TScriptedDialogs::Scripted TScriptedDialogs::Take(const TAskedDialog& question, TDialogKind answerKind) {
    // The question is recorded before any check, so a call that throws still appears in Asked.
    asked_.push_back(question);
    const std::string described = std::string(DialogKindName(question.Kind)) + " \"" + question.Caption + "\": \"" +
                                  question.Text + "\"";
    if (answers_.empty()) throw EDialogScript("No scripted answer left for the " + described);
    // The answer is copied and popped only after its kind matches, so a mismatch leaves it queued.
    Scripted answer = answers_.front();
    if (answer.kind != answerKind) {
        throw EDialogScript("The next scripted answer is for a " + std::string(DialogKindName(answer.kind)) +
                            ", but the program asked the " + described);
    }
    answers_.pop_front();
    return answer;
}

TModalResult TScriptedDialogs::ShowMessageQuestion(const TMessageQuestion& question) {
    TAskedDialog asked;
    asked.Kind = TDialogKind::dkMessage;
    asked.Caption = question.Caption;
    asked.Text = question.Text;
    asked.DlgType = question.DlgType;
    asked.Buttons = question.Buttons;
    asked.DefaultButton = DefaultButtonOf(question);
    const Scripted answer = Take(asked, TDialogKind::dkMessage);
    // Walks the buttons from mbYes to mbYesToAll and returns the result only when a button the box
    // shows maps to it; a result that no shown button produces throws.
    for (int b = mbYes; b <= mbYesToAll; ++b) {
        const auto button = static_cast<TMsgDlgBtn>(b);
        if (question.Buttons.Contains(button) && ModalResultOf(button) == answer.result) return answer.result;
    }
    throw EDialogScript(std::string("The scripted answer ") + ModalResultName(answer.result) +
                        " is not a button of the message box \"" + question.Caption + "\": \"" + question.Text + "\"");
}

bool TScriptedDialogs::AskInput(const TInputQuestion& question, std::string& value) {
    TAskedDialog asked;
    asked.Kind = TDialogKind::dkInput;
    asked.Caption = question.Caption;
    asked.Text = question.Prompt;
    asked.Value = question.Value;
    const Scripted answer = Take(asked, TDialogKind::dkInput);
    // A cancelled input leaves value unchanged and returns false.
    if (answer.confirmed) value = answer.text;
    return answer.confirmed;
}

bool TScriptedDialogs::ChooseFile(const TFileQuestion& question, TFileAnswer& result) {
    TAskedDialog asked;
    // Open and save dialogs are recorded as separate kinds but both take a dkOpenFile answer.
    asked.Kind = question.Save ? TDialogKind::dkSaveFile : TDialogKind::dkOpenFile;
    asked.Caption = question.Title;
    asked.Text = question.Filter;
    asked.Value = question.FileName;
    asked.File = question;
    const Scripted answer = Take(asked, TDialogKind::dkOpenFile);
    if (answer.confirmed) {
        result.FileName = answer.text;
        result.FilterIndex = answer.filterIndex;
    }
    return answer.confirmed;
}

bool TScriptedDialogs::ChooseFont(TFont& font) {
    TAskedDialog asked;
    asked.Kind = TDialogKind::dkFont;
    asked.Font.Assign(&font);
    const Scripted answer = Take(asked, TDialogKind::dkFont);
    // On cancel the font stays as it was; otherwise its name, size, colour and style are all
    // overwritten.
    if (!answer.confirmed) return false;
    font.SetName(answer.fontName);
    font.SetSize(answer.fontSize);
    font.SetColor(answer.color);
    font.SetStyle(answer.fontStyle);
    return true;
}

bool TScriptedDialogs::ChooseColor(TColor& color) {
    TAskedDialog asked;
    asked.Kind = TDialogKind::dkColor;
    asked.Color = color;
    const Scripted answer = Take(asked, TDialogKind::dkColor);
    if (answer.confirmed) color = answer.color;
    return answer.confirmed;
}

bool TScriptedDialogs::DriveModalForm(TForm& form) {
    TAskedDialog asked;
    asked.Kind = TDialogKind::dkModalForm;
    asked.Caption = form.Caption();
    asked.Text = form.Name();
    const Scripted answer = Take(asked, TDialogKind::dkModalForm);
    // The action must close the form by setting a ModalResult; past that check the result is not
    // inspected and true is returned.
    answer.formAction(form);
    if (form.ModalResult() == mrNone) {
        throw EDialogScript("The scripted action left the modal form \"" + form.Caption() + "\" open");
    }
    return true;
}
