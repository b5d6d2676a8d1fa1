/*
 * Turns the reason carried by an abandoned frame's exception into a text for whoever catches it.
 */
#include "app/scene/InterceptException.h"

#include "app/ShellMessages.h"

namespace YMB::Exception {

const char* InterceptException::what() const noexcept {
  switch (reason_) {
    case InterceptReason::InputInterrupted:
      return ShellMessages::kInputInterrupted;
    case InterceptReason::EscapePressed:
      return "ESC";
    case InterceptReason::EffectInterrupted:
      return ShellMessages::kEffectInterrupted;
    case InterceptReason::KeyInterrupt:
      return ShellMessages::kKeyInterrupt;
    case InterceptReason::StageEntryInterrupted:
      return ShellMessages::kStageEntryInterrupted;
    case InterceptReason::StageTransitionInterrupted:
      return ShellMessages::kStageKeyInterrupt;
  }
  // The switch has no default, so a compiler can warn when a new reason lacks a text; a value
  // outside the enumeration ends here.
  return "";
}

}  // namespace YMB::Exception
