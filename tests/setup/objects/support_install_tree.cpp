/*
 * Implements the shared test helpers. TRecorder logs every broadcast code and parameter it
 * receives. RegisterTestClasses publishes the data module, the setup form and the install driver
 * under the class names that declarations use. ScriptedAnswers replaces the ask-user handler for
 * its lifetime.
 */
#include "support_install_tree.h"

#include "objects/cmp_TInstallContainer_parameters.h"
#include "objects/cmp_TInstallContainer_classes.h"
#include "paths/cmp_TPathSpecifier.h"
#include "vcl/classes/class_builder.h"

void TRecorder::ReceiveMessage(TObject* sender, int32_t code, TObject* po) {
    (void)sender;
    codes.push_back(code);
    parameters.push_back(po);
    // Only message parameters update lastStatusText; every other parameter is still logged.
    if (auto* message = dynamic_cast<TMessageParameter*>(po)) lastStatusText = message->MessageText;
}

void RegisterTestClasses() {
    RegisterInstallContainerClasses();
    RegisterClass(DeclareClass<TTestDataModule, TComponent>("TDataModule"));
    RegisterClass(DeclareClass<TSetupForm, TTestDataModule>("TSetupForm"));
    RegisterClass(DeclareClass<TTestInstall, TFileContainer>("TInstall")
                      .String("DestDir", &TTestInstall::DestDir, &TTestInstall::SetDestDir)
                      .Component<TCustomPathSpecifier>("DestDirType", &TTestInstall::DestDirType,
                                                       &TTestInstall::SetDestDirType));
}

ScriptedAnswers::ScriptedAnswers(std::vector<bool> answers)
    : answers_(std::move(answers)), previous_(SetAskUserHandler([this](const std::string& text, TAskKind) {
          asked.push_back(text);
          // Once the scripted answers run out, each further question gets false; the destructor
          // restores the handler that was set before.
          if (answers_.empty()) return false;
          const bool answer = answers_.front();
          answers_.erase(answers_.begin());
          return answer;
      })) {}

ScriptedAnswers::~ScriptedAnswers() { SetAskUserHandler(previous_); }
