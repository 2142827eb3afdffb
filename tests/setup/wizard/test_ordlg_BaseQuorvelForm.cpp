// The setup's dialog form base: its translation steps through the main
// translator, the open-forms registry, its declaration, install containers
// placed on a real form, and the hooks it connects to the screen.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "objects/cmp_TInstallContainer_directory.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/cmp_TPathSpecifier.h"
#include "support/routines_API.h"
#include "support_wizard.h"
#include "test_support/fresh_machine.h"
#include "vcl/classes/form_reader.h"
#include "vcl/forms/application.h"
#include "vcl/forms/ext_controls.h"
#include "vcl/forms/screen.h"
#include "vcl/forms/scripted_dialogs.h"
#include "wizard/ordlg_BaseQuorvelForm.h"

namespace {

// Installs the recording translator and a pending-messages recorder for
// one test, and removes them again.
class TranslateFormTest : public ::testing::Test {
protected:
    // The pending-messages handler writes "messages" into the same list that the translator writes
    // to, so the order of font, text and message steps can be checked as one sequence. The
    // destructor restores both earlier handlers so that later tests see them again.
    TranslateFormTest() {
        previousTranslator_ = SetMainTranslator(&translator);
        previousMessages_ = SetPendingMessagesHandler([this] { calls.push_back("messages"); });
    }
    ~TranslateFormTest() override {
        SetMainTranslator(previousTranslator_);
        SetPendingMessagesHandler(previousMessages_);
    }

    TRecordingTranslatorDouble translator;
    std::vector<std::string>& calls = translator.calls;

private:
    TMainTranslator* previousTranslator_;
    std::function<void()> previousMessages_;
};

// Each row holds the three form switches, the translator calls expected in order, and the language
// the form reports afterwards.
struct TranslateCase {
    const char* name;
    bool autoSetFont;
    bool autoTranslate;
    bool overrideMain;
    std::vector<std::string> calls;
    TQrvlLanguage languageAfter;
};

class TranslateFormCases : public TranslateFormTest, public ::testing::WithParamInterface<TranslateCase> {};

// The target language is qlFrench (6). With the override, calls translate into 6 and the form ends
// in French, or stays English when only fonts run. Without the override, texts go from 5 to the
// translator's language and the form ends in German (7). Pending messages always run last.
TEST_P(TranslateFormCases, FontsThenTextsThenPendingMessages) {
    const TranslateCase& c = GetParam();
    TBaseQuorvelForm form(nullptr);
    form.SetAutoSetFont(c.autoSetFont);
    form.SetAutoTranslate(c.autoTranslate);
    form.SetOverrideMainTranslator(c.overrideMain);
    form.SetTranslateIntoLanguage(qlFrench);
    form.PrepareForm();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(form.CurrentLanguage(), c.languageAfter);
}

// qlEnglish is 5, qlFrench 6, qlGerman 7.
INSTANTIATE_TEST_SUITE_P(
    Settings, TranslateFormCases,
    ::testing::Values(
        TranslateCase{"Both", true, true, false, {"fonts", "texts 5", "messages"}, qlGerman},
        TranslateCase{"BothIntoOwnLanguage", true, true, true, {"fonts into 6", "texts 5 into 6", "messages"}, qlFrench},
        TranslateCase{"TextsOnly", false, true, false, {"texts 5", "messages"}, qlGerman},
        TranslateCase{"FontsOnly", true, false, true, {"fonts into 6", "messages"}, qlEnglish},
        TranslateCase{"Neither", false, false, false, {"messages"}, qlEnglish}),
    [](const ::testing::TestParamInfo<TranslateCase>& info) { return std::string(info.param.name); });

// The second translation starts from 7, the language the first one left the form in. The recording
// translator returns text wrapped in brackets.
TEST_F(TranslateFormTest, TextsTranslateFromTheLanguageTheFormIsIn) {
    TBaseQuorvelForm form(nullptr);
    form.SetAutoSetFont(false);
    form.TranslateForm();
    form.TranslateForm();
    EXPECT_EQ(calls, (std::vector<std::string>{"texts 5", "messages", "texts 7", "messages"}));
    EXPECT_EQ(MainTranslateText("Aborted"), "[Aborted]");
}

// With no main translator, translating leaves the form's language alone, text comes back
// unchanged, and MainTranslateComponentInto returns its first language.
TEST(QuorvelForm, WithoutATranslatorNothingChanges) {
    ASSERT_EQ(MainTranslator(), nullptr);
    TBaseQuorvelForm form(nullptr);
    form.SetCurrentLanguage(qlDutch);
    form.SetOverrideMainTranslator(true);
    form.TranslateForm();
    EXPECT_EQ(form.CurrentLanguage(), qlDutch);
    EXPECT_EQ(MainTranslateText("Circular reference"), "Circular reference");
    EXPECT_EQ(MainTranslateComponentInto(qlSpanish, qlFrench, &form), qlSpanish);
}

// Creating the form appends it to OpenForms, and destroying it removes the entry again, so the
// count returns to the value it had before.
TEST(QuorvelForm, DefaultsCharsetAndOpenFormsRegistry) {
    const int before = OpenForms().Count();
    auto form = std::make_unique<TBaseQuorvelForm>(nullptr);
    EXPECT_EQ(form->Font()->Charset(), 0);
    EXPECT_TRUE(form->AutoSetFont());
    EXPECT_TRUE(form->AutoTranslate());
    EXPECT_EQ(form->CurrentLanguage(), qlEnglish);
    EXPECT_FALSE(form->OverrideMainTranslator());
    EXPECT_EQ(form->TranslateIntoLanguage(), qlUser);
    ASSERT_EQ(OpenForms().Count(), before + 1);
    EXPECT_EQ(OpenForms().Items(before), form.get());
    form.reset();
    EXPECT_EQ(OpenForms().Count(), before);
}

// Freeing the install object clears the form's reference to it, so the form is not left holding a
// dangling pointer.
TEST(QuorvelForm, ForgetsItsInstallObjectWhenThatIsFreed) {
    testsupport::FreshMachine machine{"XP"};
    RegisterBaseQuorvelFormClasses();
    TForm owner(nullptr);
    TBaseQuorvelForm form(nullptr);
    auto* directory = new TInstallDirectory(&owner);
    form.SetInstallObject(directory);
    EXPECT_EQ(form.InstallObject(), directory);
    Free(directory);
    EXPECT_EQ(form.InstallObject(), nullptr);
}

// The declaration sets AutoTranslate to False, and AutoSetFont keeps its default. The streamed
// form holds its child label and has been added last to OpenForms.
TEST(QuorvelForm, StreamsInFromADeclaration) {
    RegisterBaseQuorvelFormClasses();
    std::unique_ptr<TComponent> root(CreateFromFormDeclaration(
        "object dlgWelcome: TBaseQuorvelForm\n"
        "  Caption = 'Welcome'\n"
        "  AutoTranslate = False\n"
        "  object lblWelcome: TLabel\n"
        "    Caption = 'Welcome to the setup'\n"
        "  end\n"
        "end\n",
        nullptr));
    auto* form = dynamic_cast<TBaseQuorvelForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->AutoTranslate());
    EXPECT_TRUE(form->AutoSetFont());
    EXPECT_NE(form->FindComponent("lblWelcome"), nullptr);
    EXPECT_EQ(OpenForms().IndexOf(form), OpenForms().Count() - 1);
}

// Two install directories placed on one form leave 35 standard path specifiers in total, found
// among the form's components.
TEST(QuorvelForm, ContainersOnARealFormMakeTheStandardSpecifiers) {
    testsupport::FreshMachine machine{"XP"};
    RegisterBaseQuorvelFormClasses();
    TForm form(nullptr);
    new TInstallDirectory(&form);
    new TInstallDirectory(&form);
    EXPECT_NE(form.FindComponent("psProgramFiles"), nullptr);
    EXPECT_NE(form.FindComponent("psOfficeFavoritesDirectory"), nullptr);
    int standard = 0;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (dynamic_cast<TStandardPathSpecifier*>(form.Components(i)) != nullptr) ++standard;
    EXPECT_EQ(standard, 35);
}

// The hooks are cleared first so that ConnectVisualHooks installs its own, and they are restored
// at the end. Busy indicators nest: while any one is alive the cursor is the hourglass, and the
// cursor that was set before comes back after the outer one ends.
TEST(VisualHooks, TheBusyIndicatorIsTheHourglassAndPendingMessagesRunInTheApplication) {
    const std::function<void()> previousMessages = SetPendingMessagesHandler(nullptr);
    const TBusyIndicatorHandler previousBusy = SetBusyIndicatorHandler(nullptr);
    ConnectVisualHooks();
    Screen->SetCursor(crIBeam);
    {
        const TBusyIndicator outer;
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
        {
            const TBusyIndicator inner;
            EXPECT_EQ(Screen->Cursor(), crHourGlass);
        }
        EXPECT_EQ(Screen->Cursor(), crHourGlass) << "the inner one gives back the outer one's hourglass";
    }
    EXPECT_EQ(Screen->Cursor(), crIBeam) << "the cursor shown before comes back";
    Screen->SetCursor(crDefault);

    // A timer's message reaches its handler only through the application.
    bool fired = false;
    TTimer timer(nullptr);
    timer.SetInterval(1);
    timer.SetOnTimer(TNotifyEvent(&timer, [&](TObject*) { fired = true; }));
    // The five-second deadline keeps the test from hanging if the timer's message never arrives.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fired && std::chrono::steady_clock::now() < deadline) ProcessPendingMessages();
    EXPECT_TRUE(fired);
    SetPendingMessagesHandler(previousMessages);
    SetBusyIndicatorHandler(previousBusy);
}

// With no handler, AskUser answers No. After the hooks are connected, each question takes the next
// scripted answer: mrYes gives true, and mrNo and mrCancel give false. Confirmations offer Yes and
// No, and information offers OK and Cancel.
TEST(VisualHooks, QuestionsAreMessageDialogsOfTheDialogsService) {
    const TAskUserHandler previous = SetAskUserHandler(nullptr);
    EXPECT_FALSE(AskUser("Copy This File a.txt?", akConfirmation)) << "unattended: No";
    ConnectVisualHooks();
    TScriptedDialogs dialogs;
    TDialogServiceScope use(dialogs);
    dialogs.Answer(mrYes).Answer(mrNo).Answer(mrCancel);
    EXPECT_TRUE(AskUser("Copy This File a.txt?", akConfirmation));
    EXPECT_FALSE(AskUser("Copy This File b.txt?", akConfirmation));
    EXPECT_FALSE(AskUser("Please insert disk #2", akInformation));
    EXPECT_EQ(dialogs.Asked(0).DlgType, mtConfirmation);
    EXPECT_EQ(dialogs.Asked(0).Buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_EQ(dialogs.Asked(2).Text, "Please insert disk #2");
    EXPECT_EQ(dialogs.Asked(2).DlgType, mtInformation);
    EXPECT_EQ(dialogs.Asked(2).Buttons, (TMsgDlgButtons{mbOK, mbCancel}));
    SetAskUserHandler(previous);
}

}  // namespace
