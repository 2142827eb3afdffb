// A form's border: the caption bar's buttons follow BorderIcons, and a
// form placed inside another stays a child window whatever its border.
#include <gtest/gtest.h>

#include <QWidget>

#include "vcl/forms/form.h"
#include "vcl/forms/screen.h"

namespace {

// With bsDialog and every icon, CustomizeWindowHint stays off, so the window system draws its
// usual caption buttons. An empty TBorderIcons turns that hint on and clears the close hint.
// biSystemMenu alone brings close back but not minimize. The form stays a top-level window through
// every change.
TEST(FormBorder, BorderIconsChooseTheCaptionButtons) {
    TForm form(nullptr);
    form.SetBorderStyle(bsDialog);
    EXPECT_FALSE(form.Widget()->windowFlags().testFlag(Qt::CustomizeWindowHint));  // all buttons
    form.SetBorderIcons(TBorderIcons{});
    EXPECT_TRUE(form.Widget()->windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(form.Widget()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    form.SetBorderIcons(TBorderIcons{biSystemMenu});
    EXPECT_TRUE(form.Widget()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form.Widget()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(form.Widget()->isWindow());
    EXPECT_GT(Screen->CaptionHeight(), 0);
}

// Once inner has outer as its Parent, it is not a window, and no border style, stay-on-top style
// or empty icon set turns it back into one. BorderStyle still reports the value last set, even
// though it is not drawn.
TEST(FormBorder, AFormInsideAnotherStaysAChild) {
    TForm outer(nullptr);
    auto* inner = new TForm(&outer);
    inner->SetBorderStyle(bsDialog);
    inner->SetParent(&outer);
    EXPECT_FALSE(inner->Widget()->isWindow());
    inner->SetBorderStyle(bsNone);
    inner->SetFormStyle(fsStayOnTop);
    inner->SetBorderIcons(TBorderIcons{});
    EXPECT_FALSE(inner->Widget()->isWindow());
    EXPECT_EQ(inner->BorderStyle(), bsNone);
}

}  // namespace
