// The Help menu's "&Help File": F1 in the main window opens the program's
// own help file, beside the program in Help\, at its "Overview" topic,
// through the application's help viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <vector>

#include "helptool/editor/support_main_window.h"
#include "vcl/forms/application.h"
#include "win32/module.h"

namespace {

using testsupport::MainWindowTest;

class HelpMenu : public MainWindowTest {
protected:
    HelpMenu() {
        Application->SetHelpViewer([this](const THelpRequest& request) {
            shown.push_back(request);
            return true;
        });
    }
    ~HelpMenu() override { Application->SetHelpViewer(nullptr); }

    // What the help viewer was asked to show: a recording stand-in for the
    // machine's viewer.
    std::vector<THelpRequest> shown;
};

TEST_F(HelpMenu, F1OpensTheProgramsOwnHelpAtItsOverview) {
    form->Show();
    QWidget* window = form->Widget()->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F1);
    ASSERT_EQ(shown.size(), 1u) << "F1 reaches the Help File command";
    EXPECT_EQ(shown[0].HelpFile, win32::GetProgramDirectory() + "\\Help\\Quillery Help.hlp");
    EXPECT_EQ(shown[0].Command, HELP_COMMAND);
    EXPECT_EQ(shown[0].Topic, "Overview");
    EXPECT_EQ(dialogs.AskedCount(), 1) << "nothing asked after the about box at start-up";

    form->Hide();
}

}  // namespace
