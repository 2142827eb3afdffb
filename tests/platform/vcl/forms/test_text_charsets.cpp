// Text bytes reach Qt in the code page of the control's font character set,
// as Windows draws them, and typed text comes back in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "vcl/forms/form.h"
#include "vcl/forms/qt_graphics.h"
#include "vcl/forms/qt_text.h"
#include "vcl/forms/std_controls.h"
#include "win32/codepage.h"

namespace {

// Each case pairs bytes in a character set's code page with the same text in UTF-8, and both
// directions must match exactly, so every case checks a full round trip.
TEST(TextCharsets, EachCharacterSetReadsItsCodePage) {
    struct Case {
        int32_t charset;
        std::string bytes;
        const char* unicode;  // UTF-8
    };
    // Sets 0 and 1 use the same bytes and give the same text, so set 0 reads like the machine's
    // page here.
    const std::vector<Case> cases = {
        {0, "Zur\xFC" "ck", "Zurück"},
        {1, "Zur\xFC" "ck", "Zurück"},  // the machine's page, 1252
        {204, "\xCE\xF2\xEC\xE5\xED\xE0", "Отмена"},
        {238, "Wstecz \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", "Wstecz ąćęłńóśźż"},
        {161, "\xC1\xEA\xFD\xF1\xF9\xF3\xE7", "Ακύρωση"},
        {128, "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", "ＭＳ Ｐゴシック"},
        {129, "\xB9\xD9\xC5\xC1", "바탕"},
        {134, "\xC8\xA1\xCF\xFB", "取消"},
        {136, "\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", "新細明體"},
        {177, "\xE1\xE8\xEC", "בטל"},
    };
    for (const Case& c : cases) {
        // The trace puts the character set on any failure inside the loop.
        SCOPED_TRACE(c.charset);
        EXPECT_EQ(ToQString(c.bytes, c.charset), QString::fromUtf8(c.unicode));
        EXPECT_EQ(FromQString(QString::fromUtf8(c.unicode), c.charset), c.bytes);
    }
    // A character that the page lacks becomes "?", while set 128 has this one and writes it as two
    // bytes.
    EXPECT_EQ(FromQString(QString::fromUtf8("Ж"), 0), "?");
    EXPECT_EQ(FromQString(QString::fromUtf8("Ж"), 128), "\x84\x47");
}

TEST(TextCharsets, ControlsShowTheirTextAgainWhenTheCharacterSetChanges) {
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    // Captions are stored as raw bytes. How they are shown depends on the character set in effect
    // when they are drawn.
    label->SetCaption("\xCE\xF2\xEC\xE5\xED\xE0");
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetText("\xC4\xE0");
    int changes = 0;
    edit->SetOnChange(TNotifyEvent(edit, [&](TObject*) { ++changes; }));
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    list->Items()->Add("\xC4\xE0");
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->Items()->Add("\xCD\xE5\xF2");
    combo->SetText("\xCD\xE5\xF2");
    // Before any character set is chosen, the label reads its bytes in the default page.
    EXPECT_EQ(static_cast<QLabel*>(label->Widget())->text(), QString::fromUtf8("Îòìåíà"));

    // Changing only the form's font makes every child show its stored bytes again in the new page:
    // label, edit, list items, combo items and the combo's current text.
    form.Font()->SetCharset(204);  // the children follow their parent's font
    EXPECT_EQ(static_cast<QLabel*>(label->Widget())->text(), QString::fromUtf8("Отмена"));
    EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->text(), QString::fromUtf8("Да"));
    EXPECT_EQ(static_cast<QListWidget*>(list->Widget())->item(0)->text(), QString::fromUtf8("Да"));
    EXPECT_EQ(static_cast<QComboBox*>(combo->Widget())->itemText(0), QString::fromUtf8("Нет"));
    EXPECT_EQ(static_cast<QComboBox*>(combo->Widget())->currentText(), QString::fromUtf8("Нет"));
    // Only what is displayed changes: the stored byte text of the combo and the edit stays as it
    // was set.
    EXPECT_EQ(combo->Text(), "\xCD\xE5\xF2");
    EXPECT_EQ(edit->Text(), "\xC4\xE0");
    // Showing the same text again in the new page does not fire OnChange.
    EXPECT_EQ(changes, 0);  // showing the same text again is no change

    // Text set on the Qt widget, as typing would set it, is turned back into bytes in the current
    // page and fires OnChange once.
    static_cast<QLineEdit*>(edit->Widget())->setText(QString::fromUtf8("Нет"));  // the user types
    EXPECT_EQ(edit->Text(), "\xCD\xE5\xF2");
    EXPECT_EQ(changes, 1);
}

TEST(TextCharsets, FontFacesAreReadInTheirCharacterSet) {
    TFont font;
    font.SetCharset(128);
    font.SetName("\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E");
    // The font's face name is read in the font's own character set, 128, before it is handed to
    // Qt.
    EXPECT_EQ(ToQFont(font).family(), QString::fromUtf8("ＭＳ Ｐゴシック"));
}

}  // namespace
