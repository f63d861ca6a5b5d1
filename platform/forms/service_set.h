#pragma once
// The services a program runs on, as one set: message and input boxes, printing, the
// clipboard, program starts, the input calculator, the end of the program and the file
// problems the application layer reports. A program installs its set once at start;
// a test installs a set of recording fakes, whole, for its own lifetime, so no modal
// window is ever left blocking and nothing is changed service by service.

#include <functional>

#include "platform/appdata/settings.h"
#include "platform/forms/form_services.h"

namespace verko::services {
class ClipboardService;
class InputService;
class MessageService;
class PrintService;
class ProgramStartService;
}  // namespace verko::services

namespace verko::forms {

struct ServiceSet {
    // Empty members take the standard service: the Qt boxes, printer, clipboard and
    // program start.
    services::MessageService* messages = nullptr;
    services::InputService* input = nullptr;
    services::PrintService* printing = nullptr;
    services::ClipboardService* clipboard = nullptr;
    services::ProgramStartService* programStart = nullptr;
    // Shows the input calculator modally (it reads and writes `gCalculatorText`); empty:
    // the text comes back unchanged.
    CalculatorDialog calculator;
    // Ends the program; empty: leaves the event loop.
    std::function<void()> programEnd;
    // Shows a file problem; empty: writes it to the standard error stream.
    appdata::FileProblemHandler fileProblems;
};

// The set a program starts with: the standard services, file problems in message boxes.
ServiceSet StandardServices();

// Installs `set` whole and returns the set it replaces.
ServiceSet InstallServices(ServiceSet set);
// The set in force.
const ServiceSet& InstalledServices();

// Installs a set for the lifetime of the guard.
class ScopedServices {
  public:
    explicit ScopedServices(ServiceSet set) : previous_(InstallServices(std::move(set))) {}
    ~ScopedServices() { InstallServices(std::move(previous_)); }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

  private:
    ServiceSet previous_;
};

// Ends the program through the installed set.
void EndProgram();

// Deletes every window still open, with what it owns. A program calls it once its event
// loop has ended, while the application still exists: a detail or table window left open
// at the end goes with the program instead of outliving its application.
void ReleaseOpenWindows();

}  // namespace verko::forms
