/*
 * Translates by matching a text in the source language to its GLID, then taking the string with
 * that GLID in the target language. TranslateComponent walks a component and what it owns,
 * translating string properties, memo lines and list items. The font calls apply the target
 * language's font down the control tree. A new translator becomes the main translator when none is
 * installed, and first frees the one CreateAutomaticMainTranslator made; its destructor removes
 * both registrations. A lookup that misses leaves the text unchanged.
 */
#include "translation/cmp_TTranslator.h"

#include <algorithm>

#include "translation/cmp_TTranslateControls.h"
#include "vcl/classes/class_registry.h"
#include "vcl/forms/ext_controls.h"
#include "vcl/forms/form.h"
#include "vcl/forms/rich_edit.h"
#include "vcl/forms/std_controls.h"
#include "vcl/system/strutils.h"

namespace {

// The translator that CreateAutomaticMainTranslator made, while it lives.
TTranslator*& AutomaticTranslator() {
    static TTranslator* translator = nullptr;
    return translator;
}

// Sets a translator's target language for the length of a call.
class TargetFor {
public:
    // The old target is saved first and put back by the destructor, so it returns even when the
    // call throws.
    TargetFor(TTranslator& translator, TQrvlLanguage target)
        : translator_(translator), saved_(translator.TranslateIntoLanguage()) {
        translator_.SetTranslateIntoLanguage(target);
    }
    ~TargetFor() { translator_.SetTranslateIntoLanguage(saved_); }
    TargetFor(const TargetFor&) = delete;
    TargetFor& operator=(const TargetFor&) = delete;

private:
    TTranslator& translator_;
    TQrvlLanguage saved_;
};

// Copies the lines into a vector, so that a memo can be matched and compared as a whole.
std::vector<std::string> LinesOf(const TStrings& strings) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(strings.Count()));
    for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Strings(i));
    return lines;
}

void ApplyFont(const TLanguage& language, TControl& control) {
    TFont& font = *control.Font();
    // A language with its own font replaces the whole font. Otherwise only the charset, face and
    // size change, and the size never shrinks: 8 with a minimum of 9 becomes 9, while 10 stays 10.
    if (language.FontOverride()) {
        font.Assign(language.Font());
        return;
    }
    const TQrvlLanguage ident = language.LanguageIdent();
    const int32_t charset = LanguageCharset(ident);
    const std::string face = LanguageFontFace(ident);
    const int32_t size = std::max(font.Size(), LanguageMinimumFontSize(ident));
    font.SetCharset(charset);
    font.SetName(face);
    font.SetSize(size);
}

void ApplyFonts(const TLanguage& language, TControl& control) {
    ApplyFont(language, control);
    // Recurses through the parent-child tree of windowed controls, not through ownership.
    if (auto* windowed = dynamic_cast<TWinControl*>(&control))
        for (int i = 0; i < windowed->ControlCount(); ++i) ApplyFonts(language, *windowed->Controls(i));
}

}  // namespace

TTranslator::TTranslator(TComponent* owner) : TComponent(owner) {
    // Makes one TLanguage for each enum value except qlUser. When qlUser is used, Resolved maps it
    // through UserLanguage().
    for (int i = qlChineseSimplified; i <= qlVietnamese; ++i)
        if (i != qlUser) languages_.push_back(new TLanguage(this, static_cast<TQrvlLanguage>(i)));
    // The automatic translator is freed first, so its destructor unregisters it as main and this
    // one can take its place.
    if (TTranslator* automatic = AutomaticTranslator()) Free(automatic);
    if (MainTranslator() == nullptr) SetMainTranslator(this);
}

TTranslator::~TTranslator() {
    // Both registrations are cleared, so the entry points stop forwarding to this object.
    if (AutomaticTranslator() == this) AutomaticTranslator() = nullptr;
    if (MainTranslator() == this) SetMainTranslator(nullptr);
    for (TLanguage* language : languages_) delete language;
}

TLanguage* TTranslator::Language(TQrvlLanguage language) const {
    for (TLanguage* candidate : languages_)
        if (candidate->LanguageIdent() == language) return candidate;
    return nullptr;
}

TLanguage* TTranslator::Resolved(TQrvlLanguage language) const {
    return Language(language == qlUser ? UserLanguage() : language);
}

TLanguage* TTranslator::CurrentLanguage() const { return Resolved(translateInto_); }

// Example: if the source language holds "Cancel" under GLID 12, the result is the current
// language's GLID 12 string. If the source or current language is missing, the text is unknown or
// GLID 12 is untranslated, the text comes back unchanged.
std::string TTranslator::TranslateTextFrom(TLanguage* source, const std::string& text) const {
    TLanguage* current = CurrentLanguage();
    if (source == nullptr || current == nullptr) return text;
    const TLanguageString* original = source->FindStringByText(text);
    if (original == nullptr) return text;
    const TLanguageString* translated = current->FindString(original->GLID);
    return translated != nullptr ? translated->Text() : text;
}

std::string TTranslator::TranslateText(TQrvlLanguage source, const std::string& text) {
    return TranslateTextFrom(Resolved(source), text);
}

std::string TTranslator::TranslateGLID(int32_t glid, const std::string& defaultText) const {
    TLanguage* current = CurrentLanguage();
    const TLanguageString* entry = current != nullptr ? current->FindString(glid) : nullptr;
    return entry != nullptr ? entry->Text() : defaultText;
}

std::vector<std::string> TTranslator::TranslateMemo(TQrvlLanguage source, const std::vector<std::string>& lines) const {
    TLanguage* from = Resolved(source);
    TLanguage* current = CurrentLanguage();
    if (from == nullptr || current == nullptr) return lines;
    // The whole list of lines must match one memo of the source language; the lines are not
    // translated one by one.
    const TLanguageMemo* original = from->FindMemoByText(lines);
    const TLanguageMemo* translated = original != nullptr ? current->FindMemo(original->GLID) : nullptr;
    return translated != nullptr ? LinesOf(*translated->Lines()) : lines;
}

void TTranslator::TranslateOne(TQrvlLanguage source, TComponent* component) {
    TLanguage* from = Resolved(source);
    // A positive GLID translates the caption by number and keeps the old caption when the target
    // lacks that GLID. A negative GLID stops here with the caption untouched. GLID 0 falls through
    // to the text-based steps below.
    if (auto* label = dynamic_cast<TTranslateLabel*>(component); label != nullptr && label->GLID() != 0) {
        if (label->GLID() > 0) label->SetCaption(TranslateGLID(label->GLID(), label->Caption()));
        return;
    }
    if (auto* button = dynamic_cast<TTranslateBitBtn*>(component); button != nullptr && button->GLID() != 0) {
        if (button->GLID() > 0) button->SetCaption(TranslateGLID(button->GLID(), button->Caption()));
        return;
    }
    if (const TClassInfo* info = ClassInfoOf(*component)) {
        for (const TPropertyInfo* property : info->Properties()) {
            // Only string properties are translated; Name is skipped (matched ignoring case), and
            // so are blank values.
            if (property->Kind != TPropertyKind::String || SameText(property->Name, "NAME")) continue;
            const std::string value = property->GetString(*component);
            if (Trim(value).empty()) continue;
            const std::string translated = TranslateTextFrom(from, value);
            // A property is written only when its text changed, so unmatched ones are not set
            // again.
            if (translated != value) property->SetString(*component, translated);
        }
    }
    auto translateLines = [&](TStrings& lines) {
        const std::vector<std::string> before = LinesOf(lines);
        const std::vector<std::string> after = TranslateMemo(source, before);
        if (after == before) return;
        lines.BeginUpdate();
        lines.Clear();
        for (const std::string& line : after) lines.Add(line);
        lines.EndUpdate();
    };
    auto translateItems = [&](TStrings& items) {
        for (int i = 0; i < items.Count(); ++i) {
            const std::string item = items.Strings(i);
            const std::string translated = TranslateTextFrom(from, item);
            if (translated != item) items.SetStrings(i, translated);
        }
    };
    // Memo and rich-edit text is matched as one block, while list and combo items are matched one
    // by one.
    if (auto* memo = dynamic_cast<TMemo*>(component)) translateLines(*memo->Lines());
    if (auto* rich = dynamic_cast<TRichEdit*>(component)) translateLines(*rich->Lines());
    if (auto* list = dynamic_cast<TListBox*>(component)) translateItems(*list->Items());
    if (auto* combo = dynamic_cast<TComboBox*>(component)) translateItems(*combo->Items());
}

TQrvlLanguage TTranslator::TranslateComponent(TQrvlLanguage source, TComponent* component) {
    if (component == nullptr) return source;
    auto* control = dynamic_cast<TControl*>(component);
    // Forms and images stay visible. Other controls are hidden, and labels stop auto-sizing, while
    // their texts change. restore puts both back and realigns, both on the normal path and when an
    // error passes through.
    const bool hide = control != nullptr && dynamic_cast<TForm*>(control) == nullptr &&
                      dynamic_cast<TImage*>(control) == nullptr;
    const bool wasVisible = control != nullptr && control->Visible();
    auto* label = dynamic_cast<TLabel*>(component);
    const bool autoSize = label != nullptr && label->AutoSize();
    if (hide) control->SetVisible(false);
    if (label != nullptr) label->SetAutoSize(false);
    auto restore = [&] {
        if (label != nullptr) label->SetAutoSize(autoSize);
        if (hide) control->SetVisible(wasVisible);
        if (auto* windowed = dynamic_cast<TWinControl*>(component)) windowed->Realign();
    };
    try {
        TranslateOne(source, component);
        for (int i = 0; i < component->ComponentCount(); ++i) {
            TComponent* owned = component->Components(i);
            // Owned forms are not descended into.
            if (dynamic_cast<TForm*>(owned) == nullptr) TranslateComponent(source, owned);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    const TLanguage* current = CurrentLanguage();
    // Reports the target language only when that language has strings; an empty one leaves the
    // texts reported as still in the source language.
    return current != nullptr && current->Strings()->Count() > 0 ? translateInto_ : source;
}

TQrvlLanguage TTranslator::TranslateComponentInto(TQrvlLanguage source, TQrvlLanguage target, TComponent* component) {
    TargetFor into(*this, target);
    return TranslateComponent(source, component);
}

void TTranslator::SetControlFonts(TControl* control, bool force) {
    const TLanguage* language = CurrentLanguage();
    if (language == nullptr || control == nullptr) return;
    // A target language without strings falls back to the English language's font, unless force is
    // set.
    if (language->Strings()->Count() == 0 && !force) language = Language(qlEnglish);
    ApplyFonts(*language, *control);
}

void TTranslator::SetControlFontsInto(TQrvlLanguage target, TControl* control, bool force) {
    TargetFor into(*this, target);
    SetControlFonts(control, force);
}

TTranslator* CreateAutomaticMainTranslator(TComponent* owner) {
    // The translator is made only when no main translator is installed; its constructor installs
    // it. The recorded pointer lets a later TTranslator free it.
    if (MainTranslator() == nullptr) {
        auto* translator = new TTranslator(owner);
        translator->SetName("MainTranslator");
        AutomaticTranslator() = translator;
    }
    // nullptr when the installed main translator is not a TTranslator.
    return MainTTranslator();
}

TTranslator* MainTTranslator() { return dynamic_cast<TTranslator*>(MainTranslator()); }
