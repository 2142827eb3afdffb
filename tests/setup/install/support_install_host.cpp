/*
 * Implements the doubles and the setup fixture that the header declares. The host double puts
 * itself in place as the install host when constructed and restores the earlier one when
 * destroyed. Meanwhile it records each request as a log line, which Logged searches.
 * SetupOnMachine registers the classes and places the program and source files. Load then reads a
 * declaration into a new form double that is already the main form, and may compress the tree. Its
 * destructor frees the form and resets the shared archive engine's abort flag and offset, so later
 * tests start from a clean engine.
 */
#include "support_install_host.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "install/cmp_TInstall_classes.h"
#include "objects/cmp_TInstallContainer_parameters.h"
#include "objects/cmp_TInstallContainer_registries.h"
#include "paths/cmp_TQrvlRegistry.h"
#include "support/routines_FileSystem.h"
#include "test_support/machine_files.h"
#include "vcl/classes/class_builder.h"
#include "vcl/classes/form_reader.h"

// The earlier host is kept, so doubles nested in one test unwind in reverse order.
TInstallHostDouble::TInstallHostDouble() : previous_(SetInstallHost(this)) {}
TInstallHostDouble::~TInstallHostDouble() { SetInstallHost(previous_); }

TNotifyEvent TInstallHostDouble::FormOnActivate(TComponent* form) { return dynamic_cast<TFormDouble*>(form)->onActivate; }

void TInstallHostDouble::SetFormOnActivate(TComponent* form, TNotifyEvent handler) {
    dynamic_cast<TFormDouble*>(form)->onActivate = std::move(handler);
}

void TInstallHostDouble::MaximizeForm(TComponent* form) {
    log.push_back("Maximize " + form->Name());
    if (auto* f = dynamic_cast<TFormDouble*>(form)) f->maximized = true;
}

void TInstallHostDouble::MoveFormOffScreen(TComponent* form) {
    log.push_back("OffScreen " + form->Name());
    if (auto* f = dynamic_cast<TFormDouble*>(form)) {
        // Moves the form two of its own sizes past the top-left corner; a 696 × 480 form lands at
        // (−1392, −960).
        f->left = -2 * f->width;
        f->top = -2 * f->height;
    }
}

void TInstallHostDouble::Activate(TFormDouble* form) {
    // As in the application's loop, an exception from the activate handler goes to the handler set
    // through SetExceptionHandler if there is one. Otherwise it is logged through ShowException.
    try {
        if (form->onActivate) form->onActivate(form);
    } catch (Exception& e) {
        if (exceptionHandler) exceptionHandler(form, e);
        else ShowException(e);
    }
}

bool TInstallHostDouble::Logged(const std::string& entry) const {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

void TBroadcastRecorder::ReceiveMessage(TObject* sender, int32_t code, TObject* po) {
    (void)sender;
    codes.push_back(code);
    // Every code is recorded, but status text is taken only from a TMessageParameter; other
    // parameters add no entry to statusTexts.
    if (auto* message = dynamic_cast<TMessageParameter*>(po)) statusTexts.push_back(message->MessageText);
    if (onCode) onCode(code);
}

void RegisterInstallTestClasses() {
    // The static flag makes registration run once per process, however many fixtures call it.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterInstallClasses();
    // Registering the doubles under "TForm" and "TDataModule" lets declarations naming those
    // classes build the doubles.
    RegisterClass(DeclareClass<TFormDouble, TComponent>("TForm"));
    RegisterClass(DeclareClass<TDataModuleDouble, TComponent>("TDataModule"));
    RegisterClass(DeclareClass<TBroadcastRecorder, TInstallObject>("TBroadcastRecorder")
                      .Component<TInstallContainer>("Container", &TBroadcastRecorder::Container,
                                                    &TBroadcastRecorder::SetContainer));
}

std::string Fixture(const std::string& name) {
    // Binary mode keeps line ends as stored. A file that cannot be opened yields an empty string.
    std::ifstream in(std::string(QUILLERY_TEST_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

SetupOnMachine::SetupOnMachine(const std::string& windows, std::vector<std::string> arguments) : machine(windows) {
    RegisterInstallTestClasses();
    host.arguments = std::move(arguments);
    testsupport::PlaceBytes("the setup program", "C:\\setup\\QuilleryInstall.exe");
    testsupport::PlaceBytes("first file", "C:\\src\\first.txt");
    testsupport::PlaceBytes("second file, a little longer", "C:\\src\\second.txt");
}

SetupOnMachine::~SetupOnMachine() {
    Free(form);
    SharedArchiveEngine().SetAbort(false);
    SharedArchiveEngine().SetOffset(0);
}

void SetupOnMachine::Load(const std::string& fixture, bool build) {
    form = new TFormDouble(nullptr);
    // Set before the read, so the install created while reading already finds a main form.
    host.mainForm = form;
    ReadFormDeclaration(form, Fixture(fixture));
    if (build) Install()->Compress({coForceNetFilesLocal});
}

std::string SetupOnMachine::PrepareKey() {
    const std::string key = "\\SOFTWARE\\TARN\\Install\\Install0";
    TqrvlRegistry registry;
    registry.SetRootKey(win32::HKEY_LOCAL_MACHINE);
    registry.OpenKey(key, true);
    registry.WriteString("Path", host.exeName);
    // value() needs the file's date, so the program file must exist; the constructor places it.
    registry.WriteDateTime("CreationDate", ReadFileDate(host.exeName).value());
    registry.WriteInteger("Size", int32_t(testsupport::MachineFileBytes(host.exeName).size()));
    registry.CloseKey();
    return key;
}
