// The language tables as a form declaration's translator: literals, the
// object, the template, the build's tool and the declaration the build
// writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "test_support/program_process.h"
#include "test_support/temp_dir.h"
#include "translation/cmp_TTranslator.h"
#include "translation/routines_RegisterTranslation.h"
#include "translation/routines_LanguageDeclaration.h"
#include "vcl/classes/form_reader.h"
#include "vcl/forms/form.h"
#include "win32/paths.h"

namespace {

// Checks how the language tables become a Delphi-style form declaration for a translator, and that
// the declaration reads back into the same tables. The tests cover the quoting of string literals,
// the `object` block built from the tables, and template filling at a marker line. They also run
// the `quillery-languages` tool as a separate process, reading the form it writes, and read back
// the declaration the build writes for the product. `ExpectTheLanguageFiles` is the shared check
// for both: a declared translator must hold exactly the lines of each language file in
// `kLanguageDir`.
const std::string kLanguageDir = std::string(QUILLERY_TEST_DIR) + "/../../../setup/translation/languages/";

// Printable bytes stay inside quotes, with an apostrophe doubled. Every other byte becomes `#` and
// its decimal value: tab gives `#9`, 0x7F gives `#127`, and 0xFC gives `#252`. A run of such bytes
// stands bare without quotes, and empty text gives `''`.
TEST(LanguageDeclaration, LiteralsQuotePrintableTextAndNumberTheRest) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "''"},
        {"Next >", "'Next >'"},
        {"It's", "'It''s'"},
        {"Zur\xFC" "ck", "'Zur'#252'ck'"},
        {"\xCE\xF2", "#206#242"},
        {"a\tb\x7F", "'a'#9'b'#127"},
    };
    for (const auto& [ansi, literal] : cases) EXPECT_EQ(DeclarationString(ansi), literal);
}

// Reads `declaration` (a translator object) into a new translator.
void ReadInto(TTranslator& translator, const std::string& declaration) {
    // Registration comes first so the reader can create `TTranslator` and its parts by class name.
    RegisterTranslatorClasses();
    ReadFormDeclaration(&translator, declaration);
}

TEST(LanguageDeclaration, TheObjectReadsBackIntoATranslator) {
    TTranslator source(nullptr);
    source.Language(qlGerman)->Strings()->SetText("* Deutsch\r\n\r\n4;< Zur\xFC" "ck\r\n#9\r\nIt's 'quoted'\r\n#\r\n");
    source.Language(qlRussian)->Strings()->SetText("6;\xCE\xF2\xEC\xE5\xED\xE0\r\n");
    const std::string text = TranslatorDeclaration(
        "MainTranslator", {{qlGerman, source.Language(qlGerman)->Strings()},
                           {qlRussian, source.Language(qlRussian)->Strings()},
                           {qlFrench, source.Language(qlFrench)->Strings()}});
    // French was passed in with an empty table, so its name must not appear at all.
    EXPECT_EQ(text.find("lgFrench"), std::string::npos);  // an empty table is left out
    // The 38 characters are the 36-character header with its CRLF, then the two-space indent of
    // the first property.
    EXPECT_EQ(text.substr(0, 38), "object MainTranslator: TTranslator\r\n  ");

    TTranslator copy(nullptr);
    ReadInto(copy, text);
    EXPECT_EQ(copy.Name(), "MainTranslator");
    // French is checked too: a table left out of the declaration must still read back empty.
    for (TQrvlLanguage language : {qlGerman, qlRussian, qlFrench})
        EXPECT_EQ(copy.Language(language)->Strings()->Text(), source.Language(language)->Strings()->Text());
    EXPECT_EQ(copy.Language(qlGerman)->FindString(4)->Text(), "< Zur\xFC" "ck");
    EXPECT_EQ(copy.Language(qlGerman)->FindMemo(9)->Lines()->Strings(0), "It's 'quoted'");
}

TEST(LanguageDeclaration, TheTemplateTakesTheObjectAtItsMarker) {
    const std::string filled = FillDeclarationTemplate("object Form1: TForm\n  Caption = 'Setup'\n    @TRANSLATOR@  \nend\n",
                                                       "@TRANSLATOR@", "object T: TTranslator\r\nend\r\n");
    // The template's LF line ends come out as CRLF. Each line of the object takes the marker
    // line's four-space indent, and the marker's trailing spaces are dropped.
    EXPECT_EQ(filled, "object Form1: TForm\r\n  Caption = 'Setup'\r\n    object T: TTranslator\r\n    end\r\nend\r\n");
}

// `translator` holds the lines of every language file and nothing else.
void ExpectTheLanguageFiles(const TTranslator& translator) {
    // A fresh translator serves only to list every language and its file name. Its tables are
    // filled here from the files for comparison.
    TTranslator files(nullptr);
    int languages = 0;
    for (TLanguage* language : files.Languages()) {
        const std::string path = kLanguageDir + language->FileName();
        const TLanguage* declared = translator.Language(language->LanguageIdent());
        if (!std::filesystem::exists(path)) {
            // A language with no file must be declared with an empty table.
            EXPECT_EQ(declared->Strings()->Count(), 0) << language->FileName();
            continue;
        }
        ++languages;
        // `LoadFromFile` is given the path in Windows form, converted from the host path.
        language->Strings()->LoadFromFile(win32::HostToWindowsPath(path));
        EXPECT_EQ(declared->Strings()->Text(), language->Strings()->Text()) << language->FileName();
        // The entry counts are compared as well as the text, so the declared table must also parse
        // into the same entries.
        EXPECT_EQ(declared->StringEntries().size(), language->StringEntries().size());
    }
    EXPECT_EQ(languages, 8);
}

TEST(LanguageDeclaration, TheToolWritesTheLanguageFilesIntoADeclaration) {
    testsupport::TempDir dir;
    const std::string tool = std::string(QUILLERY_BINARY_DIR) + "/setup/translation/tool/quillery-languages";
    // The tool runs with its own machine directory inside the temporary directory.
    const std::string env = "QUILLERY_MACHINE=" + testsupport::ShellWord((dir / "machine").string()) + " ";
    {
        // The temporary stream is closed at the end of this statement, so the template is on disk
        // before the tool runs.
        std::ofstream(dir / "Form.dfm.in") << "object Form1: TForm\r\n  Caption = 'Setup'\r\n  @TRANSLATOR@\r\nend\r\n";
    }
    const auto run = testsupport::RunProgramProcess(
        env + testsupport::ShellWord(tool) + " " + testsupport::ShellWord(kLanguageDir) + " " +
        testsupport::ShellWord((dir / "Form.dfm").string()) + " --template " +
        testsupport::ShellWord((dir / "Form.dfm.in").string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    testsupport::FreshMachine machine;
    RegisterTranslatorClasses();
    // The form is built in a fresh machine. The tool names the translator object `MainTranslator`
    // without being told to.
    TForm* form = static_cast<TForm*>(CreateFromFormDeclaration(testsupport::ReadHostFile(dir / "Form.dfm"), nullptr));
    auto* declared = dynamic_cast<TTranslator*>(form->FindComponent("MainTranslator"));
    ASSERT_NE(declared, nullptr);
    ExpectTheLanguageFiles(*declared);
    // Freeing the form also frees the translator it owns, so `declared` must not be used after
    // this.
    Free(form);

    // The declaration the build writes for the product holds the same.
    TTranslator built(nullptr);
    // This is the declaration the build itself produced, so a stale build output fails this test.
    ReadInto(built, testsupport::ReadHostFile(std::string(QUILLERY_BINARY_DIR) + "/setup/translation/MainTranslator.dfm.txt"));
    ExpectTheLanguageFiles(built);
}

TEST(LanguageDeclaration, TheToolNamesABadLineAndFailsTheBuild) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "languages");
    // The third line, `zwei;Zwei`, has no numeric id.
    std::ofstream(dir / "languages" / "qrviGerman.txt") << "1;Eins\r\n* ok\r\nzwei;Zwei\r\n";
    const std::string tool = std::string(QUILLERY_BINARY_DIR) + "/setup/translation/tool/quillery-languages";
    const std::string env = "QUILLERY_MACHINE=" + testsupport::ShellWord((dir / "machine").string()) + " ";
    const auto bad = testsupport::RunProgramProcess(env + testsupport::ShellWord(tool) + " " +
                                                    testsupport::ShellWord((dir / "languages").string()) + " " +
                                                    testsupport::ShellWord((dir / "out.txt").string()));
    EXPECT_EQ(bad.exitCode, 1);
    // The message names the file and quotes the bad line. It counts that line as the 2'th.
    EXPECT_NE(bad.err.find("qrviGerman.txt: The 2'th string (zwei;Zwei) does not have the proper format of GLID;Text or "
                           ".GLID;"),
              std::string::npos)
        << bad.err;
    // On failure the tool writes no output, so the build cannot pick up a half-written
    // declaration.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));
    const auto usage = testsupport::RunProgramProcess(env + testsupport::ShellWord(tool) + " only-one");
    // A wrong argument count exits with 2, apart from the 1 used for bad language content.
    EXPECT_EQ(usage.exitCode, 2);
}

}  // namespace
