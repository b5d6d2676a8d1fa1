/*
 * Formats a text, logs it and shows it in a kit message box. Both warning functions meet in
 * ShowWarning, which may end in RequestQuit, while MessageInfo only hands back the answer.
 */
#include "app/MessageBox.h"

#include <cstdarg>
#include <cstdio>

#include "app/Log.h"
#include "app/QuitRequest.h"
#include "app/ShellMessages.h"
#include "app/state/GameState.h"
#include "platform/Kit.h"

namespace YMB::System {
namespace {

constexpr std::size_t kMessageLimit = 10239;
// OK/Cancel, exclamation icon, system-modal.
constexpr int kWarnStyle = 0x1031;
// OK, information icon, system-modal.
constexpr int kInfoStyle = 0x1040;

std::string FormatMessage(const char* format, va_list args) {
  char buffer[kMessageLimit + 1];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (length < 0) return "\n";
  // Longer text is cut to 10239 characters before the newline is added, so the newline survives
  // the cut.
  return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), kMessageLimit)) + "\n";
}

void ShowWarning(const std::string& text) {
  Log::Info("System::MessageWarn", "%s", text.c_str());
  // Tested after logging, so a warning raised during shutdown still reaches the log without
  // opening another box.
  if (State().shell.quitFlag != 0) return;
  const int answer = KitMessageBox(text.c_str(), ShellMessages::kWarnCaption, kWarnStyle);
  if (answer == 0 || answer == KIT_ID_CANCEL) RequestQuit();
}

}  // namespace

void MessageWarn(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatMessage(format, args);
  va_end(args);
  ShowWarning(text);
}

void MessageWarnText(const std::string& text) { ShowWarning(text.substr(0, kMessageLimit) + "\n"); }

// Unlike the warnings, this box does not look at the quit flag.
int MessageInfo(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatMessage(format, args);
  va_end(args);
  Log::Info("System::MessageInfo", "%s", text.c_str());
  return KitMessageBox(text.c_str(), ShellMessages::kInfoCaption, kInfoStyle);
}

}  // namespace YMB::System
