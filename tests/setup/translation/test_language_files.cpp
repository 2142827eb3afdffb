// The setup program's language files: each one parses, has every number
// of the English table with the same placeholders, and a German setup
// shows its messages in German.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "support/IException.h"
#include "test_support/fresh_machine.h"
#include "translation/cmp_TTranslator.h"
#include "vcl/system/ansistrings.h"
#include "win32/paths.h"

namespace {

// Same language directory as the translated page tests, relative to the test directory.
const std::string kLanguageDir = std::string(QUILLERY_TEST_DIR) + "/../../../setup/translation/languages/";

// The eight languages whose files are loaded and checked.
const std::vector<TQrvlLanguage> kShipped = {qlEnglish, qlGerman, qlFrench, qlSpanish,
                                             qlDutch,   qlItalian, qlPolish, qlRussian};

class LanguageFiles : public ::testing::Test {
protected:
    LanguageFiles() {
        for (TQrvlLanguage language : kShipped) {
            TLanguage* lang = translator.Language(language);
            // Each language loads its own file; a file that fails to parse throws from the
            // fixture's constructor.
            lang->Strings()->LoadFromFile(win32::HostToWindowsPath(kLanguageDir + lang->FileName()));
        }
    }
    testsupport::FreshMachine machine;
    TTranslator translator{nullptr};
};

// Lists each % followed by a lowercase letter in order, so Cannot open %s gives {%s}; comparing
// the lists catches a placeholder lost, added or swapped.
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder("%[a-z]");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

TEST_F(LanguageFiles, EveryLanguageHasEveryEnglishNumberWithItsPlaceholders) {
    const TLanguage& english = *translator.Language(qlEnglish);
    // Guards against an empty English table, which would let the loops below pass with nothing
    // checked.
    ASSERT_GT(english.StringEntries().size(), 100u);
    for (TQrvlLanguage language : kShipped) {
        const TLanguage& lang = *translator.Language(language);
        SCOPED_TRACE(lang.FileName());
        std::set<int32_t> numbers;
        for (const TLanguageString* entry : lang.StringEntries()) {
            // insert reports false when the number is already in the set, flagging a second entry
            // with that number.
            EXPECT_TRUE(numbers.insert(entry->GLID).second) << "twice: " << entry->GLID;
            // Parsing shortens long texts (300 characters are kept as 255 in test_language_text),
            // so an entry reaching kMaxLength may have been cut.
            EXPECT_LT(entry->Text().size(), TLanguageString::kMaxLength) << entry->GLID << " may have been cut";
        }
        for (const TLanguageString* source : english.StringEntries()) {
            const TLanguageString* translated = lang.FindString(source->GLID);
            ASSERT_NE(translated, nullptr) << "missing " << source->GLID;
            EXPECT_EQ(Placeholders(translated->Text()), Placeholders(source->Text())) << source->GLID;
        }
        // With no duplicates and every English number present, equal counts mean the language has
        // exactly the English numbers and no extras.
        EXPECT_EQ(lang.StringEntries().size(), english.StringEntries().size());
    }
}

TEST_F(LanguageFiles, EnglishTextsAreUnambiguousAndHoldThePagesNumbers) {
    const TLanguage& english = *translator.Language(qlEnglish);
    // FindStringByText returns the first match ignoring case, so getting the entry itself back
    // means no earlier English text equals it ignoring case.
    for (const TLanguageString* entry : english.StringEntries())
        EXPECT_EQ(english.FindStringByText(entry->Text()), entry) << entry->Text();
    // Numbers and English texts used by the setup pages; the welcome page declaration in
    // test_cmp_TTranslateControls uses 4, 5, 10, 11 and 12.
    const std::vector<std::pair<int32_t, std::string>> pages = {
        {2, "Please read the following License Agreement."}, {4, "< Previous"}, {5, "Next >"}, {6, "Cancel"},
        {10, "This program will install the software on your computer."}, {14, "Processing"},
        {15, "File progress"}, {16, "Total progress"}, {26, "&Browse"}, {42, "&Program Folder"},
        {43, "E&xisting Folders"}, {72, "Finish"}, {88, "Accept >"},
        {85, "Which directory do you want to install this program into?"},
        {86, "To install to the directory displayed below, click Next."},
        {87, "To install to a different directory, click Browse and select another directory."},
        {3, "By clicking on the Accept button below, you agree to all terms stated in the License Agreement. You may "
            "cancel the installation by clicking on the Cancel button."},
        {8, "Please read the information below before you install this software on your computer."},
        {11, "It is strongly recommended that you exit all Windows programs before running this setup. If you need to "
             "close any programs, click Cancel to quit the setup and then close the programs."},
        {12, "Click Next to continue with the installation."},
        {38, "The software has been properly installed. You may start the software by clicking on the icon."},
        {41, "Setup will add program icons to the Program Folder listed below. You may type a new folder name, or "
             "select from the E&xisting Folders list."},
        {60, "This software has not been properly installed and will not work correctly if you try to use it."},
    };
    for (const auto& [glid, text] : pages) {
        ASSERT_NE(english.FindString(glid), nullptr) << glid;
        EXPECT_EQ(english.FindString(glid)->Text(), text);
    }
}

TEST_F(LanguageFiles, MessagesOfAGermanOrRussianSetupArriveInItsLanguage) {
    translator.SetTranslateIntoLanguage(qlGerman);
    // The translator is the main one, so IException and MainTranslateText go through it.
    ASSERT_EQ(MainTranslator(), &translator);
    EXPECT_EQ(IException("Installation aborted by the user").Message(), "Die Installation wurde vom Benutzer abgebrochen");
    // The first 26 bytes are compared, up to the substituted parameter and its full stop.
    EXPECT_EQ(IException("Invalid parameter <%s>. Valid command line parameters are: -b (Build), -d (Debug), -f "
                         "(Transfer to floppies), -e (Called by self-extractor), -r (After reboot)",
                         {"-x"})
                  .Message()
                  .substr(0, 26),
              "Ung\xFCltiger Parameter <-x>.");
    EXPECT_EQ(MainTranslateText("Next >"), "Weiter >");
    translator.SetTranslateIntoLanguage(qlRussian);
    // "Отмена" in code page 1251.
    EXPECT_EQ(MainTranslateText("Cancel"), "\xCE\xF2\xEC\xE5\xED\xE0");
    // The message is compared as the bytes stored in the Russian file.
    EXPECT_EQ(IException("Cannot create a temporary file").Message(),
              "\xCD\xE5\xE2\xEE\xE7\xEC\xEE\xE6\xED\xEE \xF1\xEE\xE7\xE4\xE0\xF2\xFC \xE2\xF0\xE5\xEC\xE5\xED\xED\xFB\xE9 "
              "\xF4\xE0\xE9\xEB");
    translator.SetTranslateIntoLanguage(qlSwedish);  // no file: English stays
    EXPECT_EQ(MainTranslateText("Cancel"), "Cancel");
}

}  // namespace
