// quillery-languages: the language files as the translator of a form
// declaration, for the build.
//
//   quillery-languages LANGDIR OUT [--name NAME] [--template FILE]
//
// Reads every language file of LANGDIR (qrviEnglish.txt, qrviGerman.txt,
// ...; languages without a file are left out), checks each one by parsing
// it, and writes the object NAME (default MainTranslator) of class
// TTranslator with the files' lines to OUT. With --template, OUT is the
// template with every line holding only "@TRANSLATOR@" replaced by that
// object. Paths may be Windows paths of the machine or host paths (seen
// through Z:). A file that does not parse names its line and exits 1;
// usage errors exit 2.

#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "translation/cmp_TTranslator.h"
#include "translation/routines_LanguageDeclaration.h"
#include "vcl/files/file_routines.h"
#include "vcl/files/files.h"
#include "vcl/system/file_name_parts.h"
#include "win32/paths.h"

namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string MachinePath(const std::string& arg) {
    return !arg.empty() && arg[0] == '/' ? win32::HostToWindowsPath(arg) : arg;
}

int Run(int argc, char** argv) {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options{{"--name", "MainTranslator"}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--name" || arg == "--template") {
            if (i + 1 >= argc) throw UsageError(arg + " needs a value");
            options[arg] = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            throw UsageError("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) throw UsageError("expected LANGDIR and OUT");
    const std::string folder = IncludeTrailingBackslash(MachinePath(positional[0]));

    TTranslator translator(nullptr);
    std::vector<std::pair<TQrvlLanguage, const TStrings*>> languages;
    for (TLanguage* language : translator.Languages()) {
        const std::string file = folder + language->FileName();
        if (!FileExists(file)) continue;
        try {
            language->Strings()->LoadFromFile(file);
        } catch (const Exception& e) {
            throw std::runtime_error(file + ": " + e.Message());
        }
        languages.emplace_back(language->LanguageIdent(), language->Strings());
    }
    if (languages.empty()) throw std::runtime_error("no language files in " + folder);
    std::string text = TranslatorDeclaration(options["--name"], languages);
    if (options.count("--template") != 0)
        text = FillDeclarationTemplate(ReadWholeFile(MachinePath(options["--template"])), "@TRANSLATOR@", text);
    TSafeFileWriter out(MachinePath(positional[1]));
    out.Write(text);
    out.Commit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "quillery-languages: " << e.what() << "\n"
                  << "usage: quillery-languages LANGDIR OUT [--name NAME] [--template FILE]\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "quillery-languages: " << e.what() << "\n";
        return 1;
    }
}
