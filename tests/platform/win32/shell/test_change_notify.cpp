// Change notifications are recorded in the machine, in order, item texts
// exactly as given.

#include <gtest/gtest.h>

#include "test_support/fresh_machine.h"
#include "win32/shell/change_notify.h"
#include "win32/shell/shell_folder_locations.h"

using namespace win32;

namespace {

TEST(ChangeNotify, EventsAreRecordedInOrderWithTheirItems) {
    testsupport::FreshMachine machine;
    EXPECT_TRUE(RecordedShellChanges().empty());
    // With no items, both item texts of the event are recorded as empty strings.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_FLUSHNOWAIT, nullptr, nullptr);
    SHChangeNotify(SHCNE_RENAMEITEM, SHCNF_PATH, "C:\\a\tb.txt", "C:\\new\\name\r\n.txt");
    ITEMIDLIST* list = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_PROGRAMS, &list), S_OK);
    // An ID list item is recorded as its path, which on the fresh machine is the Programs folder
    // shown below.
    SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_IDLIST | SHCNF_FLUSH, list, nullptr);
    // Freed before the check, which still passes because the recorded event already holds the path
    // as text.
    CoTaskMemFree(list);
    const std::vector<ShellChangeEvent> expected = {
        {SHCNE_ASSOCCHANGED, SHCNF_FLUSHNOWAIT, "", ""},
        {SHCNE_RENAMEITEM, SHCNF_PATH, "C:\\a\tb.txt", "C:\\new\\name\r\n.txt"},
        {SHCNE_UPDATEDIR, SHCNF_IDLIST | SHCNF_FLUSH, "C:\\Documents and Settings\\User\\Start Menu\\Programs", ""},
    };
    EXPECT_EQ(RecordedShellChanges(), expected);
}

}  // namespace
