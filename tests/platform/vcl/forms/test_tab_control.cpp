// The tab control: the user's pick asks OnChanging and fires OnChange, a
// pick from code fires nothing, and children sit below the tabs.
#include <gtest/gtest.h>

#include "vcl/forms/form.h"
#include "vcl/forms/std_controls.h"
#include "vcl/forms/tab_control.h"

namespace {

TEST(TabControl, PickingATabAsksFirstAndCodeChangesAreQuiet) {
    TForm form(nullptr);
    auto* tabs = new TTabControl(&form);
    tabs->SetParent(&form);
    std::vector<std::string> events;
    bool allow = true;
    tabs->SetOnChanging(TTabChangingEvent(nullptr, [&](TObject*, bool& allowChange) {
        events.push_back("changing from " + std::to_string(tabs->TabIndex()));
        allowChange = allow;
    }));
    tabs->SetOnChange(TNotifyEvent(nullptr, [&](TObject*) { events.push_back("change to " + std::to_string(tabs->TabIndex())); }));
    tabs->Tabs()->Add("Welcome");
    tabs->Tabs()->Add("License");
    tabs->Tabs()->Add("Folder");
    EXPECT_EQ(tabs->TabIndex(), 0);
    tabs->SetTabIndex(2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(tabs->SelectTab(1));
    allow = false;
    EXPECT_FALSE(tabs->SelectTab(0));
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_FALSE(tabs->SelectTab(7));
    EXPECT_EQ(events, (std::vector<std::string>{"changing from 2", "change to 1", "changing from 1"}));
    tabs->SetTabIndex(9);
    EXPECT_EQ(tabs->TabIndex(), -1);
    tabs->Tabs()->Clear();
    EXPECT_EQ(tabs->TabIndex(), -1);
}

TEST(TabControl, AlignedChildrenSitBelowTheTabs) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* tabs = new TTabControl(&form);
    tabs->SetParent(&form);
    tabs->SetBounds(0, 0, 300, 200);
    tabs->Tabs()->Add("One");
    auto* panel = new TPanel(&form);
    panel->SetParent(tabs);
    panel->SetAlign(alClient);
    EXPECT_GT(panel->Top(), 0);
    EXPECT_EQ(panel->Top() + panel->Height(), 200);
    // Of height 0, as the wizard window keeps it, the tabs take no room.
    tabs->SetHeight(0);
    EXPECT_EQ(tabs->AlignRect().Top, 0);
}

}  // namespace
