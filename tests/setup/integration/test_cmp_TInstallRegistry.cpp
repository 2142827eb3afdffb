// Registry components: a declared set like the product's writes its values
// and uninstall records (read back through a registry export); setters'
// side effects, key kinds, skipped entries, notifications and failures.

#include <gtest/gtest.h>

#include <functional>

#include "integration/cmp_TInstallRegistry.h"
#include "integration/routines_RegisterIntegration.h"
#include "paths/cmp_TPathSpecifier.h"
#include "paths/cmp_TPathSpecifier_standard.h"
#include "support_install_tree.h"
#include "support_integration.h"
#include "test_support/fresh_machine.h"
#include "vcl/classes/form_reader.h"
#include "vcl/system/exception.h"
#include "win32/registry/registry.h"
#include "win32/registry/registry_file.h"

namespace {

// Kept with its leading backslash, the form in which WriteUninstallInfo and ReadRegistryString are
// given the key; the records live under HKEY_LOCAL_MACHINE.
const char* const kUninstallKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery";

// The registry editor's text of a key and everything below it.
std::string Exported(const std::string& key) {
    // Exports in REGEDIT4 text, so in the expected strings backslashes appear doubled and quotes
    // inside values appear escaped.
    return win32::ExportRegistry(win32::CurrentRegistryStore(), key, win32::RegistryFileFormat::Regedit4);
}

// Any failure to open the key with read access counts as a missing key; an opened handle is closed
// straight away.
bool KeyExists(win32::HKEY root, const std::string& path) {
    win32::HKEY key = 0;
    if (win32::RegOpenKeyEx(root, path, 0, win32::KEY_READ, &key) != win32::ERROR_SUCCESS) return false;
    win32::RegCloseKey(key);
    return true;
}

// Builds the components declared in registry_tree.txt onto a fresh XP machine; the classes must be
// registered before the declaration is read so that the reader can make them.
class DeclaredRegistryTest : public ::testing::Test {
protected:
    DeclaredRegistryTest() {
        RegisterTestClasses();
        RegisterIntegrationClasses();
        ReadFormDeclaration(&form, Fixture("registry_tree.txt"));
    }
    // The order matters: it numbers the uninstall records RegistryKey1 to RegistryKey4 that the
    // export test expects.
    void InstallAll() {
        for (const char* name : {"InstallRegistry", "InstallRegistry3", "InstallRegistry4", "InstallRegistry5"})
            Named<TInstallRegistry>(form, name)->Install();
    }

    // Declared before the form, so the machine is built first and destroyed last, after the form's
    // components are gone.
    testsupport::FreshMachine machine{"XP"};
    TSetupForm form{nullptr};
};

TEST_F(DeclaredRegistryTest, LoadingStoresValuesAsDeclaredAndLinksEveryEntry) {
    auto* version = Named<TInstallRegistry>(form, "InstallRegistry5");
    EXPECT_EQ(version->KindNumber(), 8500);
    EXPECT_EQ(version->KeySpecifierType(), ksVersion);
    EXPECT_EQ(version->Key(), "\\SOFTWARE\\MyStuff") << "an undeclared key keeps its initial value";
    ASSERT_EQ(version->Entries()->Count(), 3);
    TRegistryEntry* stored = version->Entries()->Items(2);
    // The declared Integer of 5 is stored, but the type stays retText because loading skips the
    // setter's side effect.
    EXPECT_EQ(stored->EntryType(), retText) << "loading does not let Integer change the type";
    EXPECT_EQ(stored->Integer(), 5);
    auto* command = Named<TInstallRegistry>(form, "InstallRegistry3");
    // The text keeps %p and %%1 as declared; only at install does the written value show the
    // install folder and %1.
    EXPECT_EQ(command->Entries()->Items(0)->Text(), "\"%p\\Quillery.exe\" \"%%1\"");
    // Every entry points back at the component that owns it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(version->Entries()->Items(i)->InstallRegistry(), version);
    // After loading the setters have their side effects.
    stored->SetInteger(6);
    EXPECT_EQ(stored->EntryType(), retInteger);
}

// Installs all four declared components and compares each written key and its uninstall record
// with the registry editor's text.
TEST_F(DeclaredRegistryTest, InstallWritesTheValuesAndTheUninstallRecords) {
    InstallAll();
    EXPECT_EQ(Exported("HKEY_CLASSES_ROOT\\.qpx"), "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.qpx]\r\n@=\"QuilleryProject\"\r\n\r\n");
    EXPECT_EQ(Exported("HKEY_CLASSES_ROOT\\QuilleryProject"),
              "REGEDIT4\r\n\r\n"
              "[HKEY_CLASSES_ROOT\\QuilleryProject]\r\n\r\n"
              "[HKEY_CLASSES_ROOT\\QuilleryProject\\DefaultIcon]\r\n"
              "@=\"C:\\\\Program Files\\\\Quillery\\\\FileIcon.ico\"\r\n"
              "\"Literal\"=\"%p\\\\FileIcon.ico \\\"%%1\\\"\"\r\n\r\n"
              "[HKEY_CLASSES_ROOT\\QuilleryProject\\shell]\r\n\r\n"
              "[HKEY_CLASSES_ROOT\\QuilleryProject\\shell\\open]\r\n\r\n"
              "[HKEY_CLASSES_ROOT\\QuilleryProject\\shell\\open\\command]\r\n"
              "@=\"\\\"C:\\\\Program Files\\\\Quillery\\\\Quillery.exe\\\" \\\"%1\\\"\"\r\n\r\n");
    // fffffff9 is -7 as a 32-bit two's complement dword; the version key is formed from the test
    // install's company, product and version.
    EXPECT_EQ(Exported("HKEY_LOCAL_MACHINE\\SOFTWARE\\Tamsel Technologies"),
              "REGEDIT4\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tamsel Technologies]\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tamsel Technologies\\Quillery]\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tamsel Technologies\\Quillery\\1.0.0.23]\r\n"
              "\"Count\"=dword:fffffff9\r\n\"Enabled\"=dword:00000001\r\n\"Stored\"=\"as declared\"\r\n\r\n");
    // The record holds one RegistryKeyN per installed component, in install order, with Entries
    // giving their count; the integer and boolean entries are recorded as empty strings while text
    // entries keep their value.
    EXPECT_EQ(Exported(std::string("HKEY_LOCAL_MACHINE") + kUninstallKey + "\\RegistryKeys"),
              "REGEDIT4\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\RegistryKeys]\r\n"
              "\"Entries\"=\"4\"\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\RegistryKeys\\RegistryKey1]\r\n"
              "\"Key\"=\"\\\\.qpx\"\r\n\"Root\"=dword:00000000\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\RegistryKeys\\RegistryKey1\\Entries]\r\n"
              "@=\"QuilleryProject\"\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\RegistryKeys\\RegistryKey2]\r\n"
              "\"Key\"=\"\\\\QuilleryProject\\\\shell\\\\open\\\\command\"\r\n\"Root\"=dword:00000000\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\RegistryKeys\\RegistryKey2\\Entries]\r\n"
              "@=\"\\\"C:\\\\Program Files\\\\Quillery\\\\Quillery.exe\\\" \\\"%1\\\"\"\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\RegistryKeys\\RegistryKey3]\r\n"
              "\"Key\"=\"\\\\QuilleryProject\\\\DefaultIcon\"\r\n\"Root\"=dword:00000000\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\RegistryKeys\\RegistryKey3\\Entries]\r\n"
              "@=\"C:\\\\Program Files\\\\Quillery\\\\FileIcon.ico\"\r\n"
              "\"Literal\"=\"%p\\\\FileIcon.ico \\\"%%1\\\"\"\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\RegistryKeys\\RegistryKey4]\r\n"
              "\"Key\"=\"\\\\SOFTWARE\\\\Tamsel Technologies\\\\Quillery\\\\1.0.0.23\"\r\n\"Root\"=dword:00000004\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillery\\RegistryKeys\\RegistryKey4\\Entries]\r\n"
              "\"Count\"=\"\"\r\n\"Enabled\"=\"\"\r\n\"Stored\"=\"as declared\"\r\n\r\n");
}

// The handler sees carryOn true on entry and sets it false, so no entry is written; asked collects
// each ident, with "" standing for the default value.
TEST_F(DeclaredRegistryTest, SkippedEntriesCreateNoKeyButAreRecorded) {
    auto* icon = Named<TInstallRegistry>(form, "InstallRegistry4");
    std::vector<std::string> asked;
    icon->SetOnBeforeWriteEntry(TBeforeWriteEntry(&form, [&](TCustomInstallRegistry* r, TRegistryEntry* e, bool& carryOn) {
        EXPECT_EQ(r, icon);
        EXPECT_TRUE(carryOn);
        asked.push_back(e->Ident());
        carryOn = false;
    }));
    icon->Install();
    EXPECT_EQ(asked, (std::vector<std::string>{"", "Literal"}));
    // Neither entry reached the registry, yet the uninstall record below holds both: the default
    // value with %p expanded and the Literal one as declared.
    EXPECT_FALSE(KeyExists(win32::HKEY_CLASSES_ROOT, "QuilleryProject"));
    const std::string record = std::string(kUninstallKey) + "\\RegistryKeys\\RegistryKey1\\Entries";
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, record, "", "-"), "C:\\Program Files\\Quillery\\FileIcon.ico");
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, record, "Literal", "-"), "%p\\FileIcon.ico \"%%1\"");
}

// Freeing the specifier clears the entry's reference but keeps its type; freeing Install1 turns
// the version key back to ksAbsolute, and GetFullKey then falls back to the stored Key.
TEST_F(DeclaredRegistryTest, FreedSpecifierAndInstallLeaveNoDanglingReference) {
    auto* command = Named<TInstallRegistry>(form, "InstallRegistry3");
    auto* version = Named<TInstallRegistry>(form, "InstallRegistry5");
    TRegistryEntry* entry = command->Entries()->Items(0);
    entry->SetEntryType(retInteger);
    Free(entry->PathSpecifier());
    EXPECT_EQ(entry->PathSpecifier(), nullptr);
    EXPECT_EQ(entry->EntryType(), retInteger) << "the type stays";
    Free(Named<TTestInstall>(form, "Install1"));
    EXPECT_EQ(version->KeySpecifierType(), ksAbsolute);
    EXPECT_EQ(version->GetFullKey(), "\\SOFTWARE\\MyStuff");
}

// ---- Components made in code ------------------------------------------------

class RegistryComponentTest : public ::testing::Test {
protected:
    // A registry component made in code next to a test install whose DestDir is C:\Quillery; each
    // test adds entries or changes the key itself.
    RegistryComponentTest() {
        RegisterTestClasses();
        RegisterIntegrationClasses();
        install = new TTestInstall(&form);
        install->SetDestDir("C:\\Quillery");
        registry = new TInstallRegistry(&form);
        registry->SetName("RegText");
    }

    testsupport::FreshMachine machine{"98"};
    TSetupForm form{nullptr};
    TTestInstall* install;
    TInstallRegistry* registry;
};

// Each case gets a fresh entry of type retInteger with the text "old" and then applies its change;
// the expected pair shows which setter decides the type and text.
TEST_F(RegistryComponentTest, EntrySettersChooseTheValueWritten) {
    auto* specifier = StandardPathSpecifiers().FindByClass<TpsMainInstall>();
    struct Case {
        const char* name;
        std::function<void(TRegistryEntry&)> change;
        TRegistryEntryType type;
        const char* text;
    };
    const Case cases[] = {
        {"Boolean", [](TRegistryEntry& e) { e.SetBoolean(true); }, retBoolean, "old"},
        {"Integer", [](TRegistryEntry& e) { e.SetInteger(3); }, retInteger, "old"},
        {"Text after Integer",
         [](TRegistryEntry& e) {
             e.SetInteger(3);
             e.SetText("new");
         },
         retText, "new"},
        {"PathSpecifier after Text", [&](TRegistryEntry& e) { e.SetPathSpecifier(specifier); }, retText, "%p"},
        {"nil PathSpecifier after Integer",
         [](TRegistryEntry& e) {
             e.SetInteger(3);
             e.SetPathSpecifier(nullptr);
         },
         retText, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRegistryEntry* entry = registry->Entries()->Add();
        entry->SetEntryType(retInteger);
        entry->SetText("old");
        // SetText switches the type to retText, as the "Text after Integer" case shows, so the
        // type is set back after the text is stored.
        entry->SetEntryType(retInteger);
        c.change(*entry);
        EXPECT_EQ(entry->EntryType(), c.type);
        EXPECT_EQ(entry->Text(), c.text);
    }
    // A specifier that refuses the component changes nothing.
    TRegistryEntry* entry = registry->Entries()->Add();
    entry->SetInteger(1);
    auto* container = StandardPathSpecifiers().FindByClass<TpsContainerDestDir>();
    // The container-destination specifier refuses this component; the throw leaves both the
    // specifier and the type as they were.
    EXPECT_THROW(entry->SetPathSpecifier(container), IEPathSpecifier);
    EXPECT_EQ(entry->PathSpecifier(), nullptr);
    EXPECT_EQ(entry->EntryType(), retInteger);
    // Assign copies all six properties, the specifier by reference.
    TRegistryEntry* source = registry->Entries()->Add();
    source->SetIdent("Icon");
    source->SetPathSpecifier(specifier);
    source->SetInteger(9);
    source->SetBoolean(true);
    // The type comes out as retBoolean because SetBoolean was the last setter on the source, and
    // the text as "%p" because the source's specifier set it.
    entry->Assign(source);
    EXPECT_EQ(entry->Ident(), "Icon");
    EXPECT_EQ(entry->PathSpecifier(), specifier);
    EXPECT_EQ(entry->Text(), "%p");
    EXPECT_EQ(entry->Integer(), 9);
    EXPECT_TRUE(entry->Boolean());
    EXPECT_EQ(entry->EntryType(), retBoolean);
}

// Each case starts from an absolute HKEY_CURRENT_USER key "\SOFTWARE\Keep\" and switches the kind;
// every derived kind forces HKEY_LOCAL_MACHINE, clears Key and ignores later SetKey calls.
TEST_F(RegistryComponentTest, KeyKindsFormTheKey) {
    struct Case {
        TKeySpecifier kind;
        const char* company;
        const char* key;
    };
    // An absolute key loses its trailing backslash in GetFullKey ("\SOFTWARE\Keep\" gives
    // "\SOFTWARE\Keep"), while an empty company name leaves "\SOFTWARE\" with its separator.
    for (const Case& c : {Case{ksAbsolute, "Tamsel", "\\SOFTWARE\\Keep"}, Case{ksCompanyName, "Tamsel", "\\SOFTWARE\\Tamsel"},
                          Case{ksCompanyName, "", "\\SOFTWARE\\"},
                          Case{ksProductName, "Tamsel", "\\SOFTWARE\\Tamsel\\Quillery"},
                          Case{ksVersion, "Tamsel", "\\SOFTWARE\\Tamsel\\Quillery\\1.0.0.23"}}) {
        SCOPED_TRACE(c.key);
        install->companyName = c.company;
        // The kind is set to ksAbsolute first, because a derived kind ignores SetKey and the root
        // and key have to be reset.
        registry->SetKeySpecifierType(ksAbsolute);
        registry->SetRootKey(hkCurrentUser);
        registry->SetKey("\\SOFTWARE\\Keep\\");
        registry->SetKeySpecifierType(c.kind);
        EXPECT_EQ(registry->GetFullKey(), c.key);
        EXPECT_EQ(registry->RootKey(), c.kind == ksAbsolute ? hkCurrentUser : hkLocalMachine);
        EXPECT_EQ(registry->Key(), c.kind == ksAbsolute ? "\\SOFTWARE\\Keep\\" : "");
        registry->SetKey("\\Other");
        EXPECT_EQ(registry->Key(), c.kind == ksAbsolute ? "\\Other" : "");
    }
}

// Freeing the install resets a sibling's derived kind to ksAbsolute, and a later attempt to choose
// a derived kind throws and leaves the kind unchanged.
TEST_F(RegistryComponentTest, DerivedKeysNeedAnInstallComponent) {
    registry->SetKeySpecifierType(ksProductName);
    Free(install);
    EXPECT_EQ(registry->KeySpecifierType(), ksAbsolute) << "the install's removal reaches its siblings";
    try {
        registry->SetKeySpecifierType(ksCompanyName);
        FAIL() << "no exception";
    } catch (const IEInstallRegistry& e) {
        EXPECT_STREQ(e.what(), "There is no TInstall component in your project");
    }
    EXPECT_EQ(registry->KeySpecifierType(), ksAbsolute);
    EXPECT_THROW(TRegistryEntries(nullptr), IERegistryEntries);
    try {
        // Builds the entries again only to read the message; if construction did not throw, the
        // EXPECT_THROW above has already failed.
        TRegistryEntries entries(nullptr);
    } catch (const IERegistryEntries& e) {
        EXPECT_STREQ(e.what(), "Cannot create a TRegistryEntries component with a Nil Owner");
    }
}

TEST_F(RegistryComponentTest, AKeyThatCannotBeCreatedStopsTheInstall) {
    // Locks SOFTWARE under HKEY_LOCAL_MACHINE so that creating a key below it fails.
    ASSERT_EQ(win32::RegistrySetKeyReadOnly(win32::HKEY_LOCAL_MACHINE, "SOFTWARE", true), win32::ERROR_SUCCESS);
    registry->SetKey("\\SOFTWARE\\Locked");
    registry->Entries()->Add()->SetText("x");
    try {
        registry->Install();
        FAIL() << "no exception";
    } catch (const IERegistryEntry& e) {
        EXPECT_STREQ(e.what(), "RegText cannot create the key \\SOFTWARE\\Locked in the registry");
    }
    // A failed install leaves the component unprocessed.
    EXPECT_FALSE(registry->Processed());
}

// Without entries Install creates no key but still records the key as RegistryKey1.
TEST_F(RegistryComponentTest, AnEmptyComponentCreatesNoKeyAndABadCountStopsTheRecord) {
    registry->SetKey("\\SOFTWARE\\Empty");
    registry->Install();
    EXPECT_FALSE(KeyExists(win32::HKEY_LOCAL_MACHINE, "SOFTWARE\\Empty"));
    EXPECT_EQ(ReadRegistryString(hkLocalMachine, std::string(kUninstallKey) + "\\RegistryKeys\\RegistryKey1", "Key", ""),
              "\\SOFTWARE\\Empty");
    // Overwrites the record count with text that is not a number, so that converting it throws
    // EConvertError.
    WriteRegistryString(hkLocalMachine, std::string(kUninstallKey) + "\\RegistryKeys", "Entries", "many");
    EXPECT_THROW(registry->WriteUninstallInfo(kUninstallKey), EConvertError);
}

}  // namespace
