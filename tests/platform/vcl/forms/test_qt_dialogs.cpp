// The message box of the Qt dialogs service, built but not shown: its
// default button and a width that shows the whole caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "vcl/forms/application.h"
#include "vcl/forms/qt_dialogs.h"

namespace {

TEST(QtMessageBox, HasItsDefaultButtonAndIsWideEnoughForItsCaption) {
    EnsureQtApplication();
    const TMessageQuestion question{"Tamsel Technologies Quillery",
                                    "The current file has changed since you last saved it.  Do you want to continue "
                                    "and lose your changes?",
                                    mtConfirmation, mbYesNo, mbNo};
    const TQtMessageBox made = MakeQtMessageBox(question);
    ASSERT_EQ(made.Buttons.size(), 2u);
    EXPECT_EQ(made.Buttons[1].second, mbNo);
    EXPECT_EQ(made.Box->defaultButton(), made.Buttons[1].first);

    const TQtMessageBox small = MakeQtMessageBox({"Tamsel Technologies Quillery", "Done", mtCustom, {mbOK}});
    small.Box->adjustSize();
    const int caption = QFontMetrics(QApplication::font()).horizontalAdvance("Tamsel Technologies Quillery");
    EXPECT_GT(small.Box->width(), caption + 100);
    EXPECT_EQ(small.Box->defaultButton(), small.Buttons[0].first);
}

}  // namespace
