/*
 * Keeps each handler installed by the visual layer, and the unattended switch, in a process-wide
 * variable. Each entry point calls its handler when one is set; without one it does nothing or
 * answers No. Each setter swaps in the new handler and returns the old one, so a caller can put it
 * back.
 */
#include "support/routines_API.h"

#include <utility>

namespace {

std::function<void()>& PendingMessagesHandler() {
    static std::function<void()> handler;
    return handler;
}

TBusyIndicatorHandler& BusyIndicatorHandler() {
    static TBusyIndicatorHandler handler;
    return handler;
}

TAskUserHandler& AskUserHandler() {
    static TAskUserHandler handler;
    return handler;
}

TAskForDiskHandler& AskForDiskHandler() {
    static TAskForDiskHandler handler;
    return handler;
}

bool unattendedRun = false;

}  // namespace

void ProcessPendingMessages() {
    // A copy, so that a handler may replace itself while it runs.
    if (std::function<void()> handler = PendingMessagesHandler()) handler();
}

std::function<void()> SetPendingMessagesHandler(std::function<void()> handler) {
    return std::exchange(PendingMessagesHandler(), std::move(handler));
}

TBusyIndicatorHandler SetBusyIndicatorHandler(TBusyIndicatorHandler handler) {
    return std::exchange(BusyIndicatorHandler(), std::move(handler));
}

TBusyIndicator::TBusyIndicator() {
    // Without a handler, restore_ stays empty and the destructor does nothing.
    if (TBusyIndicatorHandler handler = BusyIndicatorHandler()) restore_ = handler();
}

TBusyIndicator::~TBusyIndicator() {
    if (restore_) restore_();
}

bool AskUser(const std::string& text, TAskKind kind) {
    const TAskUserHandler handler = AskUserHandler();
    return handler ? handler(text, kind) : false;
}

TAskUserHandler SetAskUserHandler(TAskUserHandler handler) {
    return std::exchange(AskUserHandler(), std::move(handler));
}

bool AskForDisk(const std::string& text, const std::string& folder) {
    const TAskForDiskHandler handler = AskForDiskHandler();
    // Without a disk handler the prompt becomes an information question, so a run with no handlers
    // at all answers Cancel.
    return handler ? handler(text, folder) : AskUser(text, akInformation);
}

TAskForDiskHandler SetAskForDiskHandler(TAskForDiskHandler handler) {
    return std::exchange(AskForDiskHandler(), std::move(handler));
}

bool UnattendedRun() { return unattendedRun; }

void SetUnattendedRun(bool unattended) { unattendedRun = unattended; }
