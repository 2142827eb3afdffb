#pragma once
// TProgramLauncher: starts another program of the machine and waits until
// it is ready for input (which the machine's programs are as soon as they
// run), without waiting for its end.
//
// Execute uses FileName, Parameters and ShowMode; Action, StartDir,
// Timeout and Wait are stored with a declaration and nothing reads them.
//
//   TProgramLauncher launcher(nullptr);
//   launcher.SetFileName("C:\\Program Files\\Quillery\\Quillery.exe");
//   launcher.Execute();
//
// A program that cannot be started raises EProgramLauncherFailed with the
// system's error code and the text of the launcher's code table.

#include <cstdint>
#include <string>

#include "support/IException.h"
#include "vcl/classes/component.h"

class EProgramLauncher : public EQuorvelAbnormal {
public:
    using EQuorvelAbnormal::EQuorvelAbnormal;
};

class EProgramLauncherFailed : public EProgramLauncher {
public:
    // The message is the code table's text for `errorCode`.
    explicit EProgramLauncherFailed(int32_t errorCode);
    int32_t ErrorCode() const { return errorCode_; }

private:
    int32_t errorCode_;
};

// The code table: 0 and 8 "Out of memory", 2 "File not found", ... and
// "Unknown error" for codes it does not name.
std::string ProgramLauncherErrorText(int32_t errorCode);

enum TplShowMode { smNormal, smMaximized, smMinimized, smHide };

class TProgramLauncher : public TComponent {
public:
    explicit TProgramLauncher(TComponent* owner) : TComponent(owner) {}
    std::string ClassName() const override { return "TProgramLauncher"; }

    // Starts FileName with Parameters as its command line (after the
    // program's quoted path) in the show state of ShowMode.
    void Execute();

    const std::string& Action() const { return action_; }
    void SetAction(const std::string& action) { action_ = action; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }
    const std::string& Parameters() const { return parameters_; }
    void SetParameters(const std::string& parameters) { parameters_ = parameters; }
    TplShowMode ShowMode() const { return showMode_; }
    void SetShowMode(TplShowMode mode) { showMode_ = mode; }
    const std::string& StartDir() const { return startDir_; }
    void SetStartDir(const std::string& dir) { startDir_ = dir; }
    int32_t Timeout() const { return timeout_; }
    void SetTimeout(int32_t timeout) { timeout_ = timeout; }
    bool Wait() const { return wait_; }
    void SetWait(bool wait) { wait_ = wait; }

private:
    std::string action_ = "Open";
    std::string fileName_;
    std::string parameters_;
    TplShowMode showMode_ = smNormal;
    std::string startDir_;
    int32_t timeout_ = -1;
    bool wait_ = true;
};
