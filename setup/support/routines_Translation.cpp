/*
 * Forwards the program-wide translation calls to the one installed TMainTranslator. The pointer is
 * held in a function-local static and is not owned. With no translator installed, each call
 * returns its input unchanged or does nothing.
 */
#include "support/routines_Translation.h"

#include <utility>

namespace {
TMainTranslator*& Installed() {
    static TMainTranslator* translator = nullptr;
    return translator;
}
}  // namespace

TMainTranslator* MainTranslator() { return Installed(); }

TMainTranslator* SetMainTranslator(TMainTranslator* translator) { return std::exchange(Installed(), translator); }

std::string MainTranslateText(const std::string& text) {
    // Texts written in the code are English, so English is always the source language.
    return Installed() != nullptr ? Installed()->TranslateText(qlEnglish, text) : text;
}

void MainSetFonts(TControl* control, bool force) {
    if (Installed() != nullptr) Installed()->SetControlFonts(control, force);
}

void MainSetFontsInto(TQrvlLanguage target, TControl* control, bool force) {
    if (Installed() != nullptr) Installed()->SetControlFontsInto(target, control, force);
}

TQrvlLanguage MainTranslateComponent(TQrvlLanguage source, TComponent* component) {
    return Installed() != nullptr ? Installed()->TranslateComponent(source, component) : source;
}

TQrvlLanguage MainTranslateComponentInto(TQrvlLanguage source, TQrvlLanguage target, TComponent* component) {
    return Installed() != nullptr ? Installed()->TranslateComponentInto(source, target, component) : source;
}

TQrvlLanguage MainTranslatorLanguage() {
    // A cross-cast: it reaches the target-language interface only when the installed object also
    // derives from TMainTranslatorLanguage.
    const auto* languages = dynamic_cast<const TMainTranslatorLanguage*>(Installed());
    return languages != nullptr ? languages->TranslateIntoLanguage() : qlUser;
}

void SetMainTranslatorLanguage(TQrvlLanguage language) {
    if (auto* languages = dynamic_cast<TMainTranslatorLanguage*>(Installed())) languages->SetTranslateIntoLanguage(language);
}
