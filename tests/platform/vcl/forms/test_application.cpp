// The application object: exception display, help routing, title and loop.
#include <gtest/gtest.h>

#include "test_support/fresh_machine.h"

#include "vcl/forms/application.h"
#include "vcl/forms/form.h"
#include "vcl/forms/scripted_dialogs.h"
#include "vcl/forms/screen.h"

#include <QApplication>

namespace {

// Each test starts with the title "Setup" and the terminate flag cleared, and every dialog goes to
// the scripted service while the fixture lives. The destructor clears the global handler and help
// viewer so they do not reach later tests.
class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        Application->SetTitle("Setup");
        Application->ResetTerminated();
    }
    ~ApplicationTest() override {
        Application->SetOnException(nullptr);
        Application->SetHelpViewer(nullptr);
    }
    TScriptedDialogs dialogs;
    // Declared after `dialogs`, so it is built after the service and destroyed before it.
    TDialogServiceScope use{dialogs};
};

TEST_F(ApplicationTest, DefaultHandlerShowsTheMessageAndEAbortShowsNothing) {
    struct Case {
        std::string message;
        std::string shown;
    };
    const Case cases[] = {
        {"Aborted by user", "Aborted by user."},
        {"Invalid number in form.", "Invalid number in form."},
        {"Really!", "Really!"},  // sorts before ".": no full stop added
    };
    for (const Case& c : cases) {
        // The answer queued here is taken by the error box RunGuarded shows.
        dialogs.Answer(mrOk);
        // RunGuarded runs the lambda and passes what it throws to the application's exception
        // handling, here the default error box captioned with the title.
        RunGuarded(nullptr, [&] { throw Exception(c.message); });
        EXPECT_EQ(dialogs.LastAsked().Text, c.shown);
        EXPECT_EQ(dialogs.LastAsked().Caption, "Setup");
        EXPECT_EQ(dialogs.LastAsked().DlgType, mtError);
    }
    const int asked = dialogs.AskedCount();
    RunGuarded(nullptr, [] { throw EAbort(); });
    // EAbort is silent: the dialog count does not change.
    EXPECT_EQ(dialogs.AskedCount(), asked);
}

TEST_F(ApplicationTest, OnExceptionReplacesTheDisplayButNeverSeesEAbort) {
    std::vector<std::string> seen;
    TObject sender;
    Application->SetOnException(TExceptionEvent(&sender, [&](TObject*, Exception& e) { seen.push_back(e.Message()); }));
    RunGuarded(nullptr, [] { throw Exception("one"); });
    // A std::runtime_error also reaches OnException, as an Exception carrying its text "two".
    RunGuarded(nullptr, [] { throw std::runtime_error("two"); });
    RunGuarded(nullptr, [] { throw EAbort(); });
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
    // With a handler set, no error box is shown at all.
    EXPECT_EQ(dialogs.AskedCount(), 0);
}

TEST_F(ApplicationTest, HelpGoesToTheViewerOrReportsThatThereIsNone) {
    Application->SetHelpFile("Z:\\opt\\Help\\Quillery Help.hlp");
    dialogs.Answer(mrOk);
    // Without a viewer, HelpJump returns false and shows a message naming the help file.
    EXPECT_FALSE(Application->HelpJump("Overview"));
    EXPECT_EQ(dialogs.LastAsked().Text,
              "No help viewer is configured to show the help file \"Z:\\opt\\Help\\Quillery Help.hlp\".");

    THelpRequest received;
    // The viewer's return value becomes HelpJump's result.
    Application->SetHelpViewer([&](const THelpRequest& r) {
        received = r;
        return true;
    });
    EXPECT_TRUE(Application->HelpJump("Overview"));
    EXPECT_EQ(received.HelpFile, "Z:\\opt\\Help\\Quillery Help.hlp");
    EXPECT_EQ(received.Command, HELP_COMMAND);
    EXPECT_EQ(received.Topic, "Overview");
}

TEST_F(ApplicationTest, TitleDefaultsToTheProgramNameAndExeNameIsAWindowsPath) {
    testsupport::FreshMachine machine;
    // An empty title falls back to the program's name; ExeName is given in Windows form on drive
    // Z:.
    Application->SetTitle("");
    const std::string exe = Application->ExeName();
    ASSERT_GE(exe.size(), 3u);
    EXPECT_EQ(exe.substr(0, 3), "Z:\\");
    EXPECT_EQ(Application->Title(), "platform_vcl_forms_test_application");
}

TEST_F(ApplicationTest, RunEndsWhenTheMainFormCloses) {
    TApplication app(nullptr);
    TForm* form = nullptr;
    // The first form created becomes the main form.
    app.CreateForm(form);
    ASSERT_EQ(app.MainForm(), form);
    int activations = 0;
    form->SetOnActivate(TNotifyEvent(form, [&](TObject*) {
        ++activations;
        form->Close();
    }));
    // Close of a form that is not Application's main form hides it; the
    // loop ends because its main form is no longer visible.
    app.Run();
    // OnActivate ran only once before Run returned.
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(form->Visible());
}

TEST_F(ApplicationTest, AnErrorOfTheMainFormsFirstActivationGoesToTheExceptionHandler) {
    TApplication app(nullptr);
    TForm* form = nullptr;
    app.CreateForm(form);
    form->SetOnActivate(TNotifyEvent(form, [](TObject*) { throw Exception("no archive"); }));
    std::string handled;
    // The global handler is saved and put back after Run; calling Terminate from the handler is
    // what ends the loop.
    const TExceptionEvent previous = Application->OnException();
    Application->SetOnException(TExceptionEvent(form, [&](TObject*, Exception& e) {
        handled = e.Message();
        app.Terminate();
    }));
    app.Run();
    Application->SetOnException(previous);
    EXPECT_EQ(handled, "no archive");
}

TEST_F(ApplicationTest, TheScreenCursorCoversEveryWindowUntilReset) {
    Screen->SetCursor(crHourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crHourGlass);  // twice is once
    Screen->SetCursor(crDefault);
    // A single crDefault clears the override cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_GT(Screen->Width(), 0);
}

}  // namespace
