// The install pass: OS and install-type filters with their events and
// broadcasts, silent aborts, and the OS detection per Windows version.

#include <gtest/gtest.h>

#include "archive/cmp_TQrvlCompress.h"
#include "objects/cmp_TInstallContainer_directory.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "support/routines_API.h"
#include "test_support/fresh_machine.h"
#include "support_install_tree.h"

namespace {

// One row of the table: the Windows preset the fresh machine starts with, the object's OS filter,
// the install type chosen, the types the object accepts, whether Install processes it, and the
// broadcast codes the attached helper must record, in order.
struct PassCase {
    const char* windows;
    OSSet os;
    TInstallType chosen;
    TInstallTypeSet types;
    bool installs;
    std::vector<int32_t> codes;
};

class InstallPassTest : public ::testing::TestWithParam<PassCase> {};

// The helper is attached to the object, so everything it records in codes is a broadcast from the
// object. OnBeforeProcess is expected once in every row, even when a filter rejects the object,
// while OnAfterProcess fires only when the object is processed.
TEST_P(InstallPassTest, FiltersFireEventsAndBroadcast) {
    const PassCase& c = GetParam();
    testsupport::FreshMachine machine{c.windows};
    RegisterTestClasses();
    TSetupForm form(nullptr);
    auto* object = new TRecorder(&form);
    auto* helper = new TRecorder(&form);
    helper->SetContainer(object);
    object->SetOS(c.os);
    object->SetInstallTypes(c.types);
    // Set after SetInstallTypes. The last check shows the chosen type is passed on to the attached
    // helper in every row, including rows where the object is not installed.
    object->SetInstallType(c.chosen);
    int before = 0, after = 0;
    object->SetOnBeforeProcess(TInstallContainerNotifyEvent(&form, [&](TInstallContainer*) { ++before; }));
    object->SetOnAfterProcess(TInstallContainerNotifyEvent(&form, [&](TInstallContainer*) { ++after; }));
    object->Install();
    EXPECT_EQ(before, 1);
    // A filtered object never reaches its after event, so the count is 0 for the three rows whose
    // installs field is false.
    EXPECT_EQ(after, c.installs ? 1 : 0);
    EXPECT_EQ(object->Processed(), c.installs);
    EXPECT_EQ(helper->codes, c.codes);
    EXPECT_EQ(helper->CurrentInstallType(), c.chosen) << "SetInstallType reaches attached objects";
}

// kExcluded ends right after hmBeforeProcess, so the OS filter rejects before any per-object
// broadcast. kWrongType also contains hmBeforeInstallObject, so the type filter is checked only
// after that broadcast.
const std::vector<int32_t> kAll = {hmBeforeProcess, hmBeforeInstallObject, hmAfterProcess};
const std::vector<int32_t> kExcluded = {hmBeforeProcess};
const std::vector<int32_t> kWrongType = {hmBeforeProcess, hmBeforeInstallObject};

// A 98 machine is outside the XP/2K set, so only the before broadcast is sent. itCompact is not in
// the accepted set, so the pass stops after hmBeforeInstallObject. itCustom installs even though
// the accepted set holds only itFull. An unknown machine with DefaultOS is excluded.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallPassTest,
    ::testing::Values(PassCase{"XP", DefaultOS, itFull, {itFull, itDefault, itCompact}, true, kAll},
                      PassCase{"98", OSSet{oswinXP, oswin2K}, itFull, {itFull}, false, kExcluded},
                      PassCase{"XP", OSSet{oswinXP}, itCompact, {itFull, itDefault}, false, kWrongType},
                      PassCase{"XP", OSSet{oswinXP}, itCustom, {itFull}, true, kAll},
                      PassCase{"unknown", DefaultOS, itFull, {itFull}, false, kExcluded}));

// An EAbort from OnBeforeProcess is swallowed by Install and leaves the object unprocessed. Any
// other Exception from the same handler reaches the caller.
TEST(InstallPass, AnAbortSkipsTheObjectSilently) {
    testsupport::FreshMachine machine{"XP"};
    RegisterTestClasses();
    TSetupForm form(nullptr);
    auto* object = new TRecorder(&form);
    object->SetOnBeforeProcess(TInstallContainerNotifyEvent(&form, [](TInstallContainer*) { throw EAbort(); }));
    EXPECT_NO_THROW(object->Install());
    EXPECT_FALSE(object->Processed());
    object->SetOnBeforeProcess(
        TInstallContainerNotifyEvent(&form, [](TInstallContainer*) { throw Exception("disk on fire"); }));
    EXPECT_THROW(object->Install(), Exception);
}

// The directory has no files; the test only checks what InstallObjects reports. The second call
// runs with the shared engine's abort flag set, and wasAborted reflects it. The flag is cleared
// again because the engine is shared, so it would carry into later passes. The busy state is back
// to busyNone afterwards.
TEST(InstallPass, AFileContainerReportsTheSharedEnginesAbort) {
    testsupport::FreshMachine machine{"XP"};
    RegisterTestClasses();
    TSetupForm form(nullptr);
    auto* directory = new TInstallDirectory(&form);
    std::vector<bool> reported;
    directory->SetOnAfterInstallObjects(
        TAfterInstallObjectsEvent(&form, [&](TInstallContainer*, bool wasAborted) { reported.push_back(wasAborted); }));
    directory->InstallObjects();
    SharedArchiveEngine().SetAbort(true);
    directory->InstallObjects();
    SharedArchiveEngine().SetAbort(false);
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    EXPECT_EQ(directory->BusyState(), busyNone);
}

// A busy indicator test double: the screen's cursor as a plain value.
class BusyIndicatorRecorder {
public:
    // Replaces the global handler for the object's lifetime and keeps the one it displaced. Each
    // call turns busy on and returns a restorer that puts back the value seen at that call. With
    // nested calls, an inner restorer leaves the outer one's true in place.
    BusyIndicatorRecorder()
        : previous_(SetBusyIndicatorHandler([this] {
              const bool before = busy;
              busy = true;
              return std::function<void()>([this, before] { busy = before; });
          })) {}
    // Puts the displaced handler back so the recorder does not outlive the test.
    ~BusyIndicatorRecorder() { SetBusyIndicatorHandler(previous_); }
    bool busy = false;

private:
    TBusyIndicatorHandler previous_;
};

// A throw from inner's OnBeforeInstallObjects leaves seen as {true}. The indicator was on when the
// handler ran, and neither container's OnAfterInstallObjects fires on the error path. Both
// containers still return to busyNone and the indicator goes off.
TEST(InstallPass, AFileContainerShowsTheBusyIndicatorWhileItInstalls) {
    testsupport::FreshMachine machine{"XP"};
    RegisterTestClasses();
    BusyIndicatorRecorder indicator;
    TSetupForm form(nullptr);
    auto* outer = new TInstallDirectory(&form);
    auto* inner = new TInstallDirectory(&form);
    inner->SetContainer(outer);
    std::vector<bool> seen;
    inner->SetOnBeforeInstallObjects(TInstallContainerNotifyEvent(&form, [&](TInstallContainer*) {
        seen.push_back(indicator.busy);
        throw Exception("disk on fire");
    }));
    inner->SetOnAfterInstallObjects(
        TAfterInstallObjectsEvent(&form, [&](TInstallContainer*, bool) { seen.push_back(indicator.busy); }));
    outer->SetOnAfterInstallObjects(
        TAfterInstallObjectsEvent(&form, [&](TInstallContainer*, bool) { seen.push_back(indicator.busy); }));
    EXPECT_THROW(outer->InstallObjects(), Exception);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_FALSE(indicator.busy) << "an error takes the indicator away";
    EXPECT_EQ(inner->BusyState(), busyNone);
    EXPECT_EQ(outer->BusyState(), busyNone);

    // An empty event clears the throwing handler. On the clean run inner's after event sees true
    // and outer's sees false. Outer's indicator is still shown while inner finishes, and it ends
    // before outer's own after event.
    inner->SetOnBeforeInstallObjects({});
    seen.clear();
    outer->InstallObjects();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}))
        << "the inner container gives back the outer one's indicator, which ends before OnAfterInstallObjects";
}

// While the driver's installing flag is true, Install on an object attached to it leaves the
// object unprocessed. The same call after the flag is cleared processes it.
TEST(InstallPass, ObjectsWaitForTheirContainerWhileTheDriverInstalls) {
    testsupport::FreshMachine machine{"XP"};
    RegisterTestClasses();
    TSetupForm form(nullptr);
    auto* install = new TTestInstall(&form);
    auto* link = new TRecorder(&form);
    link->SetContainer(install);
    install->installing = true;
    link->Install();
    EXPECT_FALSE(link->Processed()) << "the container has not started";
    install->installing = false;
    link->Install();
    EXPECT_TRUE(link->Processed());
}

// Both recorders sit in the directory. The default-kind dialog hears the show and hide broadcasts
// and the shown text, while the one given kind 1500 hears nothing.
TEST(InstallPass, StatusMessagesGoDownWithTheirText) {
    testsupport::FreshMachine machine{"XP"};
    RegisterTestClasses();
    TSetupForm form(nullptr);
    auto* directory = new TInstallDirectory(&form);
    auto* dialog = new TRecorder(&form);
    auto* low = new TRecorder(&form);
    // Puts this recorder below the 2000 threshold under which broadcasts are not delivered.
    low->kind = 1500;
    dialog->SetContainer(directory);
    low->SetContainer(directory);
    directory->ShowStatusMessage("Copying files");
    directory->HideStatusMessage();
    EXPECT_EQ(dialog->codes, (std::vector<int32_t>{hmShowStatus, hmHideStatus}));
    EXPECT_EQ(dialog->lastStatusText, "Copying files");
    EXPECT_TRUE(low->codes.empty()) << "kinds below 2000 hear no broadcasts";
}

// One Windows preset and the TOSVerType that CurrentOS must return for it.
struct OSCase {
    const char* preset;
    TOSVerType expected;
};

class CurrentOSTest : public ::testing::TestWithParam<OSCase> {};

TEST_P(CurrentOSTest, NamesTheRunningWindows) {
    testsupport::FreshMachine machine{GetParam().preset};
    EXPECT_EQ(CurrentOS(), GetParam().expected);
}

// The "unknown" preset maps to osUnidentified, which the install pass table relies on when it
// excludes DefaultOS objects on such a machine.
INSTANTIATE_TEST_SUITE_P(Presets, CurrentOSTest,
                         ::testing::Values(OSCase{"95", oswin95}, OSCase{"98", oswin98}, OSCase{"ME", oswinME},
                                           OSCase{"NT4", oswinNT}, OSCase{"2000", oswin2K}, OSCase{"XP", oswinXP},
                                           OSCase{"unknown", osUnidentified}));

}  // namespace
