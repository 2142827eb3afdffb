// The translator: texts by content and by number, memos, the target
// language (the user's from the machine), the main translator and the
// program's entry points.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/IException.h"
#include "test_support/temp_dir.h"
#include "translation/cmp_TTranslator.h"
#include "win32/machine.h"

namespace {

// Setting the text replaces the table's lines, which reparses its string and memo entries.
void SetLines(TLanguage* language, const std::string& text) { language->Strings()->SetText(text); }

// English and German tables sharing their numbers.
class Translations : public ::testing::Test {
protected:
    Translations() {
        // English and German share numbers 5, 6, 7 and memo 40, while French has only 6; the
        // target starts as German.
        SetLines(translator.Language(qlEnglish),
                 "5;Ok\n6;Cancel\n7;Cannot open %s\n#40\nRead this.\nThen that.\n#\n");
        SetLines(translator.Language(qlGerman),
                 "5;OK\n6;Abbrechen\n7;%s kann nicht ge\xF6" "ffnet werden\n#40\nLesen Sie dies.\nDann das.\n#\n");
        SetLines(translator.Language(qlFrench), "6;Annuler\n");
        translator.SetTranslateIntoLanguage(qlGerman);
    }
    // As the first translator created in the test, it becomes the main translator.
    TTranslator translator{nullptr};
};

TEST_F(Translations, TextIsTranslatedThroughItsNumber) {
    // TranslateText finds the text in the source table ignoring case, takes its number and returns
    // the target's text for that number; CANCEL matches English 6 and gives Abbrechen. Without a
    // match in either table the text comes back unchanged.
    const std::vector<std::tuple<TQrvlLanguage, TQrvlLanguage, std::string, std::string>> cases = {
        {qlEnglish, qlGerman, "Cancel", "Abbrechen"},
        {qlEnglish, qlGerman, "CANCEL", "Abbrechen"},
        {qlEnglish, qlGerman, "OK", "OK"},  // matches "Ok" ignoring case
        {qlEnglish, qlGerman, "Cannot open %s", "%s kann nicht ge\xF6" "ffnet werden"},
        {qlGerman, qlEnglish, "Abbrechen", "Cancel"},
        {qlEnglish, qlFrench, "Cancel", "Annuler"},
        {qlEnglish, qlFrench, "Ok", "Ok"},             // no French 5
        {qlEnglish, qlGerman, "Unknown text", "Unknown text"},
        {qlEnglish, qlDanish, "Cancel", "Cancel"},     // an empty language
        {qlDanish, qlGerman, "Cancel", "Cancel"},      // nothing in the source
        {qlEnglish, qlGerman, "", ""},
    };
    for (const auto& [from, into, text, expected] : cases) {
        SCOPED_TRACE(text);
        // TranslateText takes only the source language, so the target is set per case.
        translator.SetTranslateIntoLanguage(into);
        EXPECT_EQ(translator.TranslateText(from, text), expected);
    }
}

TEST_F(Translations, NumbersAndMemosAreTranslated) {
    // TranslateGLID looks the number up in the current target and falls back to the given default
    // when it is missing.
    EXPECT_EQ(translator.TranslateGLID(6, "default"), "Abbrechen");
    EXPECT_EQ(translator.TranslateGLID(99, "default"), "default");
    using Lines = std::vector<std::string>;
    // A memo is translated when all its lines equal a memo's lines; one line of memo 40 alone is
    // left as it is, and French has no memo 40.
    EXPECT_EQ(translator.TranslateMemo(qlEnglish, {"Read this.", "Then that."}), (Lines{"Lesen Sie dies.", "Dann das."}));
    EXPECT_EQ(translator.TranslateMemo(qlEnglish, {"Read this."}), (Lines{"Read this."}));
    translator.SetTranslateIntoLanguage(qlFrench);
    EXPECT_EQ(translator.TranslateMemo(qlEnglish, {"Read this.", "Then that."}), (Lines{"Read this.", "Then that."}));
    EXPECT_EQ(translator.TranslateGLID(5, "Ok"), "Ok");
}

TEST_F(Translations, TheUserLanguageIsTheMachines) {
    testsupport::TempDir dir;
    win32::MachineConfig config;
    config.languageId = 0x0407;  // German (Germany)
    // SwapCurrentMachine returns the previous machine, which is put back at the end of the test.
    auto previous = win32::SwapCurrentMachine(win32::Machine::Create(dir / "machine", config));
    translator.SetTranslateIntoLanguage(qlUser);
    EXPECT_EQ(UserLanguage(), qlGerman);
    EXPECT_EQ(translator.CurrentLanguage(), translator.Language(qlGerman));
    EXPECT_EQ(translator.TranslateText(qlEnglish, "Cancel"), "Abbrechen");
    // qlUser resolves to German, so Abbrechen is found as German 6 and maps to itself.
    EXPECT_EQ(translator.TranslateText(qlUser, "Abbrechen"), "Abbrechen");
    // Choosing qlUser leaves the machine's stored language as it was.
    EXPECT_EQ(win32::ReadMachineConfig(dir / "machine").languageId, 0x0407);
    win32::SwapCurrentMachine(std::move(previous));
}

TEST_F(Translations, TheEntryPointsUseTheMainTranslator) {
    ASSERT_EQ(MainTranslator(), &translator);
    EXPECT_EQ(MainTranslateText("Cancel"), "Abbrechen");
    // IException translates its format text before substituting arguments: Cannot open %s becomes
    // the German text, then %s takes C:\setup.1.
    const IException error("Cannot open %s", {"C:\\setup.1"});
    EXPECT_EQ(error.Message(), "C:\\setup.1 kann nicht ge\xF6" "ffnet werden");
    // With no component, nothing is translated and the source language comes back.
    EXPECT_EQ(MainTranslateComponent(qlEnglish, nullptr), qlEnglish);
}

TEST(MainTranslator, TheFirstTranslatorIsTheMainOneUntilItIsFreed) {
    ASSERT_EQ(MainTranslator(), nullptr);
    EXPECT_EQ(MainTranslateText("Cancel"), "Cancel");
    auto first = std::make_unique<TTranslator>(nullptr);
    {
        // A second translator does not take over while the first exists.
        TTranslator second(nullptr);
        EXPECT_EQ(MainTranslator(), first.get());
    }
    EXPECT_EQ(MainTranslator(), first.get());
    // Freeing the main translator leaves none, even after others have existed.
    first.reset();
    EXPECT_EQ(MainTranslator(), nullptr);
}

TEST(MainTranslator, TheAutomaticOneGivesWayToTheNextTranslator) {
    TComponent form(nullptr);
    // The automatic translator is owned by the form and named MainTranslator; asking again returns
    // the same one.
    TTranslator* automatic = CreateAutomaticMainTranslator(&form);
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(automatic->Name(), "MainTranslator");
    EXPECT_EQ(MainTTranslator(), automatic);
    EXPECT_EQ(CreateAutomaticMainTranslator(&form), automatic);  // one is enough
    EXPECT_EQ(form.ComponentCount(), 1);

    auto* declared = new TTranslator(&form);
    declared->SetName("MainTranslator");  // the automatic one is gone, so the name is free
    // The declared translator becomes the main one and takes the automatic one's place as the
    // form's sole component.
    EXPECT_EQ(MainTTranslator(), declared);
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Components(0), declared);

    auto* later = new TTranslator(&form);
    // A translator created later does not replace the declared one.
    EXPECT_EQ(MainTTranslator(), declared);
    EXPECT_EQ(form.ComponentCount(), 2);
    Free(later);
    Free(declared);
    // Freeing the later translator first leaves no other to take over, so none remains.
    EXPECT_EQ(MainTranslator(), nullptr);
}

}  // namespace
