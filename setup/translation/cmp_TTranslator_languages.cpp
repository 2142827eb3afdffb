// The table of the languages: identifiers, file names and dialog fonts, and
// the language of a Windows language identifier.

#include <array>

#include "translation/cmp_TTranslator.h"
#include "win32/language_ids.h"

namespace {

struct LanguageRow {
    TQrvlLanguage ident;
    const char* identifier;
    const char* fileName;
    const char* face;  // nullptr: none
    int32_t minimumSize;
    int32_t charset;
};

// The Chinese face: the Big5 bytes of the first three characters of
// "PMingLiU" in Chinese followed by the lead byte of the fourth, as the
// fonts of those Windows versions name it.
constexpr const char* kChineseFace = "\xB7\x73\xB2\xD3\xA9\xFA\xC5";
// "MS PGothic" in Shift-JIS and "Batang" in the Korean code page.
constexpr const char* kJapaneseFace = "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";
constexpr const char* kKoreanFace = "\xB9\xD9\xC5\xC1";

constexpr std::array<LanguageRow, 22> kLanguages{{
    {qlChineseSimplified, "BM_LANG_SIMPCHINESE", "qrviChineseSimplified.txt", kChineseFace, 9, 134},
    {qlChineseTraditional, "BM_LANG_CHINESE_TRADITIONAL", "qrviChineseTraditional.txt", kChineseFace, 9, 136},
    {qlCzech, "BM_LANG_CZECH", "qrviCzech.txt", "Arial", 8, 238},
    {qlDanish, "BM_LANG_DANISH", "qrviDanish.txt", "Arial", 8, 0},
    {qlDutch, "BM_LANG_DUTCH", "qrviDutch.txt", "Arial", 8, 0},
    {qlEnglish, "BM_LANG_ENGLISH", "qrviEnglish.txt", "Arial", 8, 0},
    {qlFrench, "BM_LANG_FRENCH", "qrviFrench.txt", "Arial", 8, 0},
    {qlGerman, "BM_LANG_GERMAN", "qrviGerman.txt", "MS Sans Serif", 8, 0},
    {qlGreek, "BM_LANG_GREEK", "qrviGreek.txt", "SGreek", 8, 0},
    {qlHebrew, "BM_LANG_HEBREW", "qrviHebrew.txt", nullptr, 0, 177},
    {qlItalian, "BM_LANG_ITALIAN", "qrviItalian.txt", "Arial", 8, 0},
    {qlJapanese, "BM_LANG_JAPANESE", "qrviJapanese.txt", kJapaneseFace, 9, 128},
    {qlKorean, "BM_LANG_KOREAN", "qrviKorean.txt", kKoreanFace, 9, 129},
    {qlNorwegianBokmal, "BM_LANG_NORWEGIAN_BOKMAL", "qrviNorwegianBokmal.txt", "Arial", 8, 0},
    {qlNorwegianNynorsk, "BM_LANG_NORWEGIAN_NYNORSK", "qrviNorwegianNynorsk.txt", "Arial", 8, 0},
    {qlPolish, "BM_LANG_POLISH", "qrviPolish.txt", "Arial", 8, 238},
    {qlPortugese, "BM_LANG_PORTUGESE", "qrviPortugese.txt", "Arial", 8, 238},
    {qlRussian, "BM_LANG_RUSSIAN", "qrviRussian.txt", "Arial", 8, 204},
    {qlSpanish, "BM_LANG_SPANISH", "qrviSpanish.txt", "Arial", 8, 0},
    {qlSwedish, "BM_LANG_SWEDISH", "qrviSwedish.txt", "Arial", 8, 0},
    {qlUser, "", "", nullptr, 0, -1},
    {qlVietnamese, "BM_LANG_VIETNAMESE", "qrviVietnamese.txt", "Arial", 8, 163},
}};

const LanguageRow* Row(TQrvlLanguage language) {
    const auto index = static_cast<size_t>(language);
    return index < kLanguages.size() ? &kLanguages[index] : nullptr;
}

// The row of a language that has one of its own; "Unrecognized language"
// for qlUser and values beyond the table.
const LanguageRow& LanguageRowOf(TQrvlLanguage language) {
    const LanguageRow* row = Row(language);
    if (row == nullptr || row->ident == qlUser) throw EUnrecognizedLanguage();
    return *row;
}

}  // namespace

std::string LanguageIdentifier(TQrvlLanguage language) {
    const LanguageRow* row = Row(language);
    return row != nullptr ? row->identifier : "";
}

std::string LanguageFileName(TQrvlLanguage language) {
    const LanguageRow* row = Row(language);
    return row != nullptr ? row->fileName : "";
}

std::string LanguageValueName(TQrvlLanguage language) {
    const auto index = static_cast<size_t>(language);
    return index < kLanguageValueNames.size() ? kLanguageValueNames.begin()[index]
                                              : std::to_string(static_cast<int>(language));
}

int32_t LanguageCharset(TQrvlLanguage language) { return LanguageRowOf(language).charset; }

std::string LanguageFontFace(TQrvlLanguage language) {
    const LanguageRow& row = LanguageRowOf(language);
    if (row.face == nullptr) throw EUnrecognizedLanguage();
    return row.face;
}

int32_t LanguageMinimumFontSize(TQrvlLanguage language) {
    const LanguageRow& row = LanguageRowOf(language);
    if (row.face == nullptr) throw EUnrecognizedLanguage();
    return row.minimumSize;
}

TQrvlLanguage LanguageOfLangId(uint16_t langId) {
    const unsigned primary = win32::PRIMARYLANGID(langId);
    const unsigned sub = win32::SUBLANGID(langId);
    switch (primary) {
        case 4: return sub == 1 ? qlChineseTraditional : qlChineseSimplified;
        case 5: return qlCzech;
        case 6: return qlDanish;
        case 7: return qlGerman;
        case 8: return qlGreek;
        case 10: return qlSpanish;
        case 12: return qlFrench;
        case 13: return qlHebrew;
        case 16: return qlItalian;
        case 17: return qlJapanese;
        case 18: return qlKorean;
        case 19: return qlDutch;
        // Norwegian without a named sub-language is taken as Bokmal, the
        // written form most Norwegians use.
        case 20: return sub == 2 ? qlNorwegianNynorsk : qlNorwegianBokmal;
        case 21: return qlPolish;
        case 22: return qlPortugese;
        case 25: return qlRussian;
        case 29: return qlSwedish;
        case 42: return qlVietnamese;
        default: return qlEnglish;
    }
}

TQrvlLanguage UserLanguage() { return LanguageOfLangId(win32::GetUserDefaultLangID()); }
