#pragma once
// The translator of a form declaration, written from language tables: how
// the language files get into the product's declaration at build time, so
// that the setup program itself never opens them.
//
//   object MainTranslator: TTranslator
//     lgEnglish.Strings.Strings = (
//       '* QuilleryInstall texts in English'
//       '4;< Previous')
//     lgGerman.Strings.Strings = (
//       '4;< Zur'#252'ck')
//   end

#include <string>
#include <utility>
#include <vector>

#include "support/routines_Translation.h"

class TStrings;

// A declaration string literal of ANSI bytes: printable characters in
// quotes (a quote doubled), every other byte as #nnn.
std::string DeclarationString(const std::string& ansi);

// The object `name` of class TTranslator with the lines of each language,
// every line indented by `indent` blanks more than the object.
std::string TranslatorDeclaration(const std::string& name,
                                  const std::vector<std::pair<TQrvlLanguage, const TStrings*>>& languages,
                                  int indent = 0);

// `templateText` with every line that holds only `marker` (apart from
// blanks) replaced by `declaration`, indented as the marker was. Lines end
// with CR LF.
std::string FillDeclarationTemplate(const std::string& templateText, const std::string& marker,
                                    const std::string& declaration);
