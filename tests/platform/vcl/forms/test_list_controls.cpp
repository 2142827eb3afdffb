// List boxes and combo boxes: items with objects, selection, clicks.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QStyleHints>
#include <QTest>

#include "vcl/forms/form.h"
#include "vcl/forms/std_controls.h"

namespace {

class ListControls : public ::testing::Test {
protected:
    // The OnClick handler records ItemIndex at the moment of each click, so a test sees which
    // entry was selected when the event fired, not only how many events there were.
    ListControls() {
        form.SetBounds(0, 0, 300, 300);
        list = new TListBox(&form);
        list->SetParent(&form);
        list->SetBounds(0, 0, 200, 200);
        list->SetOnClick(TNotifyEvent(list, [this](TObject*) { clicks.push_back(list->ItemIndex()); }));
    }
    TForm form{nullptr};
    TListBox* list;
    std::vector<int> clicks;
};

TEST_F(ListControls, ItemsKeepTheirObjectsAndTheWidgetFollowsTheList) {
    TObject a, b;
    // AddObject keeps the pointer alongside the string, and the QListWidget's rows follow the
    // list.
    list->Items()->AddObject("New Page 1", &a);
    list->Items()->AddObject("New Page 2", &b);
    auto* widget = static_cast<QListWidget*>(list->Widget());
    ASSERT_EQ(widget->count(), 2);
    EXPECT_EQ(widget->item(1)->text(), "New Page 2");
    EXPECT_EQ(list->Items()->Objects(1), &b);
    EXPECT_EQ(list->ItemIndex(), -1);

    list->SetItemIndex(1);
    EXPECT_EQ(list->ItemIndex(), 1);
    list->Items()->Exchange(0, 1);  // the page moves up and stays selected by index
    EXPECT_EQ(widget->item(0)->text(), "New Page 2");
    EXPECT_EQ(list->Items()->Objects(0), &b);
    // Exchange left index 1 selected. Deleting that entry leaves nothing selected. SetItemIndex(5)
    // with one entry left is refused quietly: the result is -1 and no exception is thrown.
    list->Items()->Delete(1);
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(5);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_TRUE(clicks.empty());  // program changes fire no OnClick
}

// The expected order shows that the comparison ignores case. By character code, "Pictures" would
// come before "links" because 'P' is below 'l', yet here "links" lands between "Contents" and
// "Pictures".
TEST_F(ListControls, SortedListsInsertInOrder) {
    list->SetSorted(true);
    for (const char* name : {"Pictures", "links", "Contents"}) list->Items()->Add(name);
    EXPECT_EQ(list->Items()->CommaText(), "Contents,links,Pictures");
    EXPECT_EQ(static_cast<QListWidget*>(list->Widget())->item(2)->text(), "Pictures");
}

// A right-click at the centre of row 1 calls OnMouseDown with mbRight and coordinates that
// ItemAtPos maps back to 1.
TEST_F(ListControls, UserClicksFireOnClickAndMouseDownGivesTheEntryUnderThePointer) {
    for (const char* name : {"a", "b", "c"}) list->Items()->Add(name);
    form.Show();
    auto* widget = static_cast<QListWidget*>(list->Widget());
    const QRect second = widget->visualItemRect(widget->item(1));
    int downAt = -2;
    std::vector<TMouseButton> buttons;
    list->SetOnMouseDown(TMouseEvent(list, [&](TObject*, TMouseButton button, TShiftState, int32_t x, int32_t y) {
        buttons.push_back(button);
        downAt = list->ItemAtPos(x, y, true);
    }));
    QTest::mouseClick(widget->viewport(), Qt::RightButton, Qt::NoModifier, second.center());
    EXPECT_EQ(downAt, 1);
    EXPECT_EQ(buttons, std::vector<TMouseButton>{mbRight});
    EXPECT_EQ(list->ItemIndex(), -1);  // the right button alone selects nothing
    // The probe point is three row heights below row 1's bottom, which is past all three entries.
    // With the flag true, ItemAtPos gives -1; with false, it gives 3, the count, which is where a
    // new entry would go.
    EXPECT_EQ(list->ItemAtPos(5, second.bottom() + 3 * second.height(), true), -1);
    EXPECT_EQ(list->ItemAtPos(5, second.bottom() + 3 * second.height(), false), 3);

    clicks.clear();
    // A zero interval stops the second click from becoming a double click. Both clicks then fire
    // OnClick with ItemIndex 1, including the one on an entry that is already selected.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);  // two single clicks
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(clicks, (std::vector<int>{1, 1}));  // also for the selected entry
}

// With ItemHeight 14, every row is 14 high and starts at 0, 14, 28 and 42 below row 0, and
// ItemAtPos at row 2's centre gives 2. Setting it back to 0 makes ItemHeight report the actual
// font-based row height.
TEST_F(ListControls, AnItemHeightGivesEveryRowThatHeightAndZeroGivesTheFontsBack) {
    list->SetItemHeight(14);
    for (const char* name : {"Accessories", "Games", "Startup", "Quicken"}) list->Items()->Add(name);
    form.Show();
    auto* widget = static_cast<QListWidget*>(list->Widget());
    for (int i = 0; i < widget->count(); ++i) {
        const QRect row = widget->visualItemRect(widget->item(i));
        EXPECT_EQ(row.height(), 14) << i;
        EXPECT_EQ(row.top() - widget->visualItemRect(widget->item(0)).top(), 14 * i) << i;
    }
    EXPECT_EQ(list->ItemHeight(), 14);
    EXPECT_EQ(list->ItemAtPos(5, widget->visualItemRect(widget->item(2)).center().y(), true), 2);

    list->SetItemHeight(0);
    EXPECT_EQ(list->ItemHeight(), widget->visualItemRect(widget->item(0)).height());
    EXPECT_GE(list->ItemHeight(), widget->fontMetrics().height());
}

// Selected(i) and SelCount read each entry's own state. Index 3 is past the three entries, so it
// throws EListError instead of returning false.
TEST_F(ListControls, MultiSelectReportsEachEntry) {
    for (const char* name : {"a", "b", "c"}) list->Items()->Add(name);
    list->SetMultiSelect(true);
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_FALSE(list->Selected(1));
    EXPECT_THROW(list->Selected(3), EListError);
}

// In csDropDownList style, Text can only be an entry or empty. IndexOf finds "Details" from
// "details" regardless of case. SetText with a non-entry clears both the selection and Text. None
// of these program changes fire OnChange.
TEST_F(ListControls, DropDownListTextIsTheChosenEntry) {
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetStyle(csDropDownList);
    for (const char* name : {"Intro", "Details"}) combo->Items()->Add(name);
    int changes = 0;
    combo->SetOnChange(TNotifyEvent(combo, [&](TObject*) { ++changes; }));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    combo->SetItemIndex(combo->Items()->IndexOf("details"));
    EXPECT_EQ(combo->Text(), "Details");
    combo->SetText("Nowhere");  // not an entry: nothing chosen
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(changes, 0);
}

}  // namespace
