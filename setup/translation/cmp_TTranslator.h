#pragma once
// The translator: the setup program's texts in the user's language.
//
// Every language holds a table of numbered texts in its Strings property,
// one entry a line:
//
//   * a comment                 ignored (inside a memo too)
//   12;Hello                    string 12 ("12;Hello; world" is also "Hello")
//   #40                         start of memo 40 (anything after ";" ignored)
//   first line of the memo      memo lines, trimmed; empty lines are skipped
//   #                           end of the memo
//
// Numbers (GLIDs) are decimal or "$" hexadecimal and identify one text across
// all languages; duplicates are allowed and lookups find the first. A text
// is cut to 255 characters. A memo still open at the end is dropped. A bad
// line raises ELanguageFormat naming its 0-based index and leaves the
// language without entries.
//
// A text is translated by its number (TranslateGLID) or by its content
// (TranslateText: found among the source language's strings ignoring case,
// replaced by the target language's string of the same number). The
// translator also gives dialogs the target language's font face, minimum
// size and character set.
//
// The first translator created becomes the program's main translator, which
// the entry points of support/routines_Translation.h use; one created by
// CreateAutomaticMainTranslator gives way to the next translator created (a
// form's own), which frees it.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/routines_Translation.h"
#include "vcl/classes/component.h"
#include "vcl/classes/strings.h"
#include "vcl/forms/graphics.h"
#include "vcl/system/exception.h"

class TControl;
class TLanguage;
class TTranslator;

// A line of a language's table that breaks the format.
class ELanguageFormat : public Exception {
public:
    using Exception::Exception;
};
// A font or character-set request for qlUser, qlHebrew (no face) or a value
// beyond the languages: "Unrecognized language".
class EUnrecognizedLanguage : public Exception {
public:
    EUnrecognizedLanguage() : Exception("Unrecognized language") {}
};

// The enumeration's value names in ordinal order, as form declarations
// name the languages (the Enum lists of the class registry).
inline const std::initializer_list<const char*> kLanguageValueNames{
    "qlChineseSimplified", "qlChineseTraditional", "qlCzech",     "qlDanish",  "qlDutch",
    "qlEnglish",           "qlFrench",             "qlGerman",    "qlGreek",   "qlHebrew",
    "qlItalian",           "qlJapanese",           "qlKorean",    "qlNorwegianBokmal",
    "qlNorwegianNynorsk",  "qlPolish",             "qlPortugese", "qlRussian", "qlSpanish",
    "qlSwedish",           "qlUser",               "qlVietnamese"};

// Properties of the languages, by value.
// The resource identifier ("BM_LANG_GERMAN") and file name
// ("qrviGerman.txt"); empty for qlUser and values beyond the languages.
std::string LanguageIdentifier(TQrvlLanguage language);
std::string LanguageFileName(TQrvlLanguage language);
// The enumeration's value name ("qlGerman").
std::string LanguageValueName(TQrvlLanguage language);
// The Windows font character set of the language's dialogs (0 ANSI, 204
// Russian, 238 Eastern Europe, 128 Shift-JIS, ...).
int32_t LanguageCharset(TQrvlLanguage language);
// The font face (as ANSI bytes of the language's code page) and the least
// point size of its dialogs; qlHebrew has no face and raises too.
std::string LanguageFontFace(TQrvlLanguage language);
int32_t LanguageMinimumFontSize(TQrvlLanguage language);
// The language of a Windows language identifier: its primary language (low
// 10 bits) and sub-language (next 6 bits); English for everything without
// a language of its own.
TQrvlLanguage LanguageOfLangId(uint16_t langId);
// The language of the user's Windows settings (the machine's user default
// language identifier).
TQrvlLanguage UserLanguage();

// One entry of a language's table.
class TLanguageElement : public TObject {
public:
    TLanguageElement(int32_t glid, TLanguage* language, int lineIndex)
        : GLID(glid), Language(language), LineIndex(lineIndex) {}
    int32_t GLID;
    TLanguage* Language;
    // 0-based index of the defining line in the language's Strings.
    int LineIndex;
};

class TLanguageString : public TLanguageElement {
public:
    static constexpr size_t kMaxLength = 255;
    // `text` is cut to its first 255 characters.
    TLanguageString(int32_t glid, TLanguage* language, int lineIndex, const std::string& text);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

class TLanguageMemo : public TLanguageElement {
public:
    TLanguageMemo(int32_t glid, TLanguage* language, int lineIndex, const std::vector<std::string>& lines);
    ~TLanguageMemo() override;
    const TStringList* Lines() const { return lines_; }

private:
    TStringList* lines_;
};

// A language's Strings: every change through Add, AddObject, AddStrings,
// Clear, Insert, LoadFromStream, Move, SetText or SetStrings re-parses the
// language's entries once, at the end of the outermost change (and of an
// update bracket). Assign and LoadFromFile parse once after the whole
// operation; when they fail, the language is left unparsed. Delete does
// not re-parse: string entries after the deleted line move up one line.
class TLangFormatStrings : public TStringList {
public:
    explicit TLangFormatStrings(TLanguage* language) : language_(language) {}
    std::string ClassName() const override { return "TLangFormatStrings"; }
    TLanguage* Language() const { return language_; }

    int Add(const std::string& s) override;
    int AddObject(const std::string& s, TObject* object) override;
    void AddStrings(const TStrings& strings) override;
    void Clear() override;
    void Insert(int index, const std::string& s) override;
    void InsertObject(int index, const std::string& s, TObject* object) override;
    void Move(int curIndex, int newIndex) override;
    void SetStrings(int index, const std::string& s) override;
    void SetText(const std::string& text) override;
    void LoadFromStream(TStream& stream) override;
    void Delete(int index) override;
    void Assign(const TPersistent* source) override;
    void LoadFromFile(const std::string& fileName) override;

protected:
    void SetUpdateState(bool updating) override;

private:
    template <class Change>
    auto Reparsing(Change change);
    template <class Change>
    void ParsingOnceAfter(Change change);

    TLanguage* language_;
    int depth_ = 0;
    bool pending_ = false;
};

class TLanguage : public TPersistent {
public:
    TLanguage(TTranslator* owner, TQrvlLanguage ident);
    ~TLanguage() override;
    std::string ClassName() const override { return "TLanguage"; }
    TPersistent* GetOwner() const override;

    TTranslator* Translator() const { return owner_; }
    const std::string& Identifier() const { return identifier_; }
    const std::string& FileName() const { return fileName_; }
    TQrvlLanguage LanguageIdent() const { return ident_; }
    void SetLanguageIdent(TQrvlLanguage ident) { ident_ = ident; }

    // The font dialogs get when FontOverride is true.
    TFont* Font() { return font_; }
    const TFont* Font() const { return font_; }
    void SetFont(const TFont* font) { font_->Assign(font); }
    bool FontOverride() const { return fontOverride_; }
    void SetFontOverride(bool fontOverride) { fontOverride_ = fontOverride; }

    TLangFormatStrings* Strings() { return strings_; }
    const TLangFormatStrings* Strings() const { return strings_; }
    // Copies the lines (parsed once).
    void SetStrings(const TStrings* strings) { strings_->Assign(strings); }

    // The parsed entries, in the order of their lines.
    const std::vector<TLanguageString*>& StringEntries() const { return stringEntries_; }
    const std::vector<TLanguageMemo*>& MemoEntries() const { return memos_; }

    // Lookups; nullptr when nothing matches.
    TLanguageString* FindString(int32_t glid) const;
    TLanguageMemo* FindMemo(int32_t glid) const;
    // The first string whose text equals `text` ignoring case (the locale's
    // comparison).
    TLanguageString* FindStringByText(const std::string& text) const;
    // The first memo whose lines, joined with line breaks, equal `lines`
    // joined the same way.
    TLanguageMemo* FindMemoByText(const std::vector<std::string>& lines) const;

    // Parses Strings into the entries (when parsing is enabled); see the
    // format at the top of this header.
    void Parse();
    bool ParseEnabled() const { return parseEnabled_; }
    void SetParseEnabled(bool enabled) { parseEnabled_ = enabled; }

private:
    friend class TLangFormatStrings;
    void FreeEntries();
    // After line `index` was deleted.
    void LineDeleted(int index);

    TTranslator* owner_;
    std::string identifier_;
    std::string fileName_;
    TFont* font_;
    bool fontOverride_ = false;
    std::vector<TLanguageString*> stringEntries_;
    std::vector<TLanguageMemo*> memos_;
    TQrvlLanguage ident_;
    TLangFormatStrings* strings_;
    bool parseEnabled_ = true;
};

class TTranslator : public TComponent, public TMainTranslator, public TMainTranslatorLanguage {
public:
    explicit TTranslator(TComponent* owner);
    ~TTranslator() override;
    std::string ClassName() const override { return "TTranslator"; }

    // The language of `language`'s value; nullptr for qlUser and values
    // beyond the languages.
    TLanguage* Language(TQrvlLanguage language) const;
    // Every language, in the order of the enumeration (qlUser left out).
    const std::vector<TLanguage*>& Languages() const { return languages_; }

    // The target language; qlUser means the user's (UserLanguage()).
    TQrvlLanguage TranslateIntoLanguage() const override { return translateInto_; }
    void SetTranslateIntoLanguage(TQrvlLanguage language) override { translateInto_ = language; }
    // The target language's TLanguage (qlUser resolved).
    TLanguage* CurrentLanguage() const;

    // `text` from `source` into the current language, or unchanged.
    std::string TranslateText(TQrvlLanguage source, const std::string& text) override;
    // The current language's string `glid`, or `defaultText`.
    std::string TranslateGLID(int32_t glid, const std::string& defaultText) const;
    // `lines` from `source` into the current language, or unchanged.
    std::vector<std::string> TranslateMemo(TQrvlLanguage source, const std::vector<std::string>& lines) const;
    // Translates `component` and the components it owns (forms excepted)
    // from `source`; returns the language its texts are in afterwards.
    TQrvlLanguage TranslateComponent(TQrvlLanguage source, TComponent* component) override;
    TQrvlLanguage TranslateComponentInto(TQrvlLanguage source, TQrvlLanguage target, TComponent* component) override;
    // The current language's font on `control` and every control inside it;
    // a language without lines gives the English font unless `force`.
    void SetControlFonts(TControl* control, bool force) override;
    void SetControlFontsInto(TQrvlLanguage target, TControl* control, bool force) override;

private:
    std::string TranslateTextFrom(TLanguage* source, const std::string& text) const;
    TLanguage* Resolved(TQrvlLanguage language) const;
    void TranslateOne(TQrvlLanguage source, TComponent* component);

    std::vector<TLanguage*> languages_;
    TQrvlLanguage translateInto_ = qlUser;
};

// Creates a translator named "MainTranslator" owned by `owner` when there is
// no main translator yet, and remembers it as created automatically: the next
// translator created frees it and becomes the main translator. Returns the
// main translator.
TTranslator* CreateAutomaticMainTranslator(TComponent* owner);
// The main translator when it is a TTranslator, else nullptr.
TTranslator* MainTTranslator();
