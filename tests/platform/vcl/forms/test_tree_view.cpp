// The tree view: nodes in tree order, levels, deletion of subtrees,
// selection and images.
#include <gtest/gtest.h>

#include "test_support/fresh_machine.h"

#include <QTest>
#include <QTreeWidget>

#include "vcl/forms/form.h"
#include "vcl/forms/image_list.h"
#include "vcl/forms/tree_view.h"

namespace {

class TreeView : public ::testing::Test {
protected:
    // Each test gets a 300 by 300 form filled by the tree and an image list holding two standard
    // images; the error test relies on that count of two.
    TreeView() {
        form.SetBounds(0, 0, 300, 300);
        tree = new TTreeView(&form);
        tree->SetParent(&form);
        tree->SetAlign(alClient);
        images = new TImageList(&form);
        images->AddStandard(siFolder);
        images->AddStandard(siDocument);
        tree->SetImages(images);
    }
    // The outline of the tree: one line per node, tabs for its depth.
    std::vector<std::string> Outline() const {
        std::vector<std::string> lines;
        // GetNext walks a node, then its children, then its next sibling, so the outline lists
        // nodes top to bottom as a tree shows them.
        for (TTreeNode* n = tree->Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
            lines.push_back(std::string(static_cast<size_t>(n->Level()), '\t') + n->Text());
        return lines;
    }
    TForm form{nullptr};
    TTreeView* tree;
    TImageList* images;
};

TEST_F(TreeView, NodesKeepTreeOrderLevelsAndData) {
    TObject intro, topic;
    TTreeNodes* items = tree->Items();
    TTreeNode* group = items->AddChild(nullptr, "Getting Started");
    TTreeNode* first = items->AddChildObject(group, "Intro", &intro);
    items->AddChild(group, "Details");
    TTreeNode* sub = items->AddChild(group, "More");
    items->AddChildObject(sub, "Deep", &topic);
    // Add puts the new node after the last sibling of the node it is given, so "Reference" ends up
    // at the top level after the group.
    items->Add(group, "Reference");  // a sibling of the group
    // Add puts "After Details" after More and Deep at the end of the group's children, not
    // straight after Intro.
    items->Add(first, "After Details");

    EXPECT_EQ(Outline(), (std::vector<std::string>{"Getting Started", "\tIntro", "\tDetails", "\tMore", "\t\tDeep",
                                                   "\tAfter Details", "Reference"}));
    EXPECT_EQ(items->Count(), 7);
    // Item counts nodes in the outline order, so index 4 is "Deep".
    EXPECT_EQ(items->Item(4)->Data(), &topic);
    EXPECT_EQ(items->Item(4)->Parent(), sub);
    EXPECT_EQ(items->Item(4)->AbsoluteIndex(), 4);
    // Index is the node's position among its siblings, unlike AbsoluteIndex.
    EXPECT_EQ(first->Index(), 0);
    // With 7 nodes, index 7 is one past the end and throws EListError.
    EXPECT_THROW(items->Item(7), EListError);
    // The Qt widget mirrors the nodes: two top-level items, the group and "Reference".
    EXPECT_EQ(tree->TreeWidget()->topLevelItemCount(), 2);

    // Deleting the group removes it and its five descendants, and the Qt items go with them.
    group->Delete();  // with everything below it
    EXPECT_EQ(Outline(), std::vector<std::string>{"Reference"});
    EXPECT_EQ(tree->TreeWidget()->topLevelItemCount(), 1);
}

TEST_F(TreeView, SelectionFiresOnChangeAndShowsTheSelectedImage) {
    TTreeNode* group = tree->Items()->AddChild(nullptr, "Group");
    group->SetImageIndex(0);
    group->SetSelectedIndex(0);
    TTreeNode* topic = tree->Items()->AddChild(group, "Topic");
    topic->SetImageIndex(1);
    topic->SetSelectedIndex(1);
    tree->FullExpand();
    EXPECT_TRUE(group->Expanded());
    std::vector<std::string> changes;
    // OnChange receives the newly selected node, or nullptr when the selection is cleared.
    tree->SetOnChange(TTVChangedEvent(tree, [&](TObject*, TTreeNode* node) {
        changes.push_back(node != nullptr ? node->Text() : "none");
    }));

    topic->SetSelected(true);
    EXPECT_EQ(tree->Selected(), topic);
    EXPECT_TRUE(topic->Selected());
    // The selected node's Qt item carries an icon, taken from the image list through the node's
    // indexes.
    EXPECT_FALSE(tree->TreeWidget()->topLevelItem(0)->child(0)->icon(0).isNull());
    tree->SetSelected(nullptr);
    EXPECT_EQ(tree->Selected(), nullptr);
    // Selecting from code and clearing from code both fire OnChange, once each.
    EXPECT_EQ(changes, (std::vector<std::string>{"Topic", "none"}));
}

TEST_F(TreeView, ARightClickSelectsTheNodeUnderThePointerOnlyWhenAsked) {
    tree->Items()->AddChild(nullptr, "One");
    TTreeNode* two = tree->Items()->AddChild(nullptr, "Two");
    form.Show();
    const QRect rect = tree->TreeWidget()->visualItemRect(tree->TreeWidget()->topLevelItem(1));
    // By default a right click leaves the selection unchanged.
    QTest::mouseClick(tree->TreeWidget()->viewport(), Qt::RightButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(tree->Selected(), nullptr);
    tree->SetRightClickSelect(true);
    QTest::mouseClick(tree->TreeWidget()->viewport(), Qt::RightButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(tree->Selected(), two);
    // GetNodeAt takes the same viewport coordinates as the click.
    EXPECT_EQ(tree->GetNodeAt(rect.center().x(), rect.center().y()), two);
    // Fifty pixels below the last of only two items is empty space, so no node is found there.
    EXPECT_EQ(tree->GetNodeAt(5, rect.bottom() + 50), nullptr);
}

TEST_F(TreeView, APictureFileThatCannotBeReadIsAnError) {
    testsupport::FreshMachine machine;
    EXPECT_THROW(images->AddFromFile("C:\\no-such-picture.bmp"), EFOpenError);
    EXPECT_THROW(images->AddFromFile("Z:\\no\\such\\picture.bmp"), EFOpenError);
    // Failed loads add nothing, so the two standard images remain.
    EXPECT_EQ(images->Count(), 2);
}

}  // namespace
