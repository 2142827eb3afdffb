// The translation unit's classes in the class registry.

#include "translation/routines_RegisterTranslation.h"

#include "translation/cmp_TTranslateControls.h"
#include "translation/cmp_TTranslator.h"
#include "vcl/classes/class_builder.h"
#include "vcl/forms/forms_registration.h"

namespace {

// One plain function per language, so each lgXxx property reads the translator's TLanguage for
// that value through a function pointer.
template <TQrvlLanguage L>
TLanguage* LanguageOf(TTranslator& translator) {
    return translator.Language(L);
}

}  // namespace

void RegisterTranslatorClasses() {
    // Registers the forms classes before the classes below that derive from TLabel and TBitBtn.
    RegisterFormsClasses();
    // Font and Strings are exposed through getters only, so a declaration reads into the
    // language's existing TFont and TLangFormatStrings. Assigning the Strings list therefore goes
    // through its overridden methods and reparses. LanguageIdent maps its value names to ordinals
    // by their order in kLanguageValueNames.
    RegisterClass(DeclareClass<TLanguage, TPersistent>("TLanguage")
                      .Persistent("Font", [](TLanguage& l) { return l.Font(); })
                      .Boolean("FontOverride", &TLanguage::FontOverride, &TLanguage::SetFontOverride)
                      .Enum("LanguageIdent", kLanguageValueNames, &TLanguage::LanguageIdent,
                            &TLanguage::SetLanguageIdent)
                      .Strings("Strings", [](TLanguage& l) { return l.Strings(); }));
    // A declaration such as lgGerman.Strings.Strings = (...) resolves through the lgGerman
    // accessor to that TLanguage and then to its Strings. qlUser has no lgXxx property because
    // Language returns nullptr for it. TranslateIntoLanguage uses qlUser as its default.
    RegisterClass(DeclareClass<TTranslator, TComponent>("TTranslator")
                      .Persistent("lgChineseSimplified", LanguageOf<qlChineseSimplified>)
                      .Persistent("lgChineseTraditional", LanguageOf<qlChineseTraditional>)
                      .Persistent("lgCzech", LanguageOf<qlCzech>)
                      .Persistent("lgDanish", LanguageOf<qlDanish>)
                      .Persistent("lgDutch", LanguageOf<qlDutch>)
                      .Persistent("lgEnglish", LanguageOf<qlEnglish>)
                      .Persistent("lgFrench", LanguageOf<qlFrench>)
                      .Persistent("lgGerman", LanguageOf<qlGerman>)
                      .Persistent("lgGreek", LanguageOf<qlGreek>)
                      .Persistent("lgHebrew", LanguageOf<qlHebrew>)
                      .Persistent("lgItalian", LanguageOf<qlItalian>)
                      .Persistent("lgJapanese", LanguageOf<qlJapanese>)
                      .Persistent("lgKorean", LanguageOf<qlKorean>)
                      .Persistent("lgNorwegianBokmal", LanguageOf<qlNorwegianBokmal>)
                      .Persistent("lgNorwegianNynorsk", LanguageOf<qlNorwegianNynorsk>)
                      .Persistent("lgPolish", LanguageOf<qlPolish>)
                      .Persistent("lgPortugese", LanguageOf<qlPortugese>)
                      .Persistent("lgRussian", LanguageOf<qlRussian>)
                      .Persistent("lgSpanish", LanguageOf<qlSpanish>)
                      .Persistent("lgSwedish", LanguageOf<qlSwedish>)
                      .Persistent("lgVietnamese", LanguageOf<qlVietnamese>)
                      .Enum("TranslateIntoLanguage", kLanguageValueNames, &TTranslator::TranslateIntoLanguage,
                            &TTranslator::SetTranslateIntoLanguage, qlUser));
    // The translate controls gain a GLID integer property read and written through their own
    // accessors.
    RegisterClass(DeclareClass<TTranslateLabel, TLabel>("TTranslateLabel")
                      .Integer("GLID", &TTranslateLabel::GLID, &TTranslateLabel::SetGLID));
    RegisterClass(DeclareClass<TTranslateBitBtn, TBitBtn>("TTranslateBitBtn")
                      .Integer("GLID", &TTranslateBitBtn::GLID, &TTranslateBitBtn::SetGLID));
}
