/*
 * Writes a translator's form declaration from language tables. DeclarationString turns one line's
 * bytes into a declaration literal. TranslatorDeclaration wraps each language's lines in an
 * lgXxx.Strings.Strings list inside an object block. FillDeclarationTemplate puts that block in
 * place of a marker line in a template.
 */
#include "translation/routines_LanguageDeclaration.h"

#include "translation/cmp_TTranslator.h"
#include "vcl/classes/strings.h"
#include "vcl/system/strutils.h"

// Quotes open and close as the bytes switch between printable and not. For example, a, quote, b
// and byte 252 give 'a''b'#252: the open quote before a, the doubled quote, the close before #252,
// and no final quote because the last byte was not printable.
std::string DeclarationString(const std::string& ansi) {
    if (ansi.empty()) return "''";
    std::string text;
    bool quoted = false;
    for (const char c : ansi) {
        const auto byte = static_cast<unsigned char>(c);
        const bool printable = byte >= 32 && byte < 127;
        if (printable != quoted) {
            text += '\'';
            quoted = printable;
        }
        if (!printable)
            text += "#" + std::to_string(byte);
        else
            text += c == '\'' ? std::string("''") : std::string(1, c);
    }
    if (quoted) text += '\'';
    return text;
}

std::string TranslatorDeclaration(const std::string& name,
                                  const std::vector<std::pair<TQrvlLanguage, const TStrings*>>& languages,
                                  int indent) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    std::string text = pad + "object " + name + ": TTranslator\r\n";
    for (const auto& [language, lines] : languages) {
        if (lines->Count() == 0) continue;
        // substr(2) drops the "ql" of the value name, so qlGerman becomes lgGerman. Languages with
        // no lines were skipped above and get no property.
        text += pad + "  lg" + LanguageValueName(language).substr(2) + ".Strings.Strings = (";
        for (int i = 0; i < lines->Count(); ++i) text += "\r\n" + pad + "    " + DeclarationString(lines->Strings(i));
        text += ")\r\n";
    }
    return text + pad + "end\r\n";
}

std::string FillDeclarationTemplate(const std::string& templateText, const std::string& marker,
                                    const std::string& declaration) {
    TStringList lines;
    lines.SetText(templateText);
    TStringList block;
    block.SetText(declaration);
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines.StringAt(i);
        if (Trim(line) != marker) {
            text += line + "\r\n";
            continue;
        }
        // The pad is the marker line's leading blanks and tabs, so each declaration line lines up
        // where the marker stood.
        const std::string pad = line.substr(0, line.find_first_not_of(" \t"));
        for (int j = 0; j < block.Count(); ++j) text += pad + block.StringAt(j) + "\r\n";
    }
    return text;
}
