#pragma once

#include <exception>

namespace YMB::Exception {

// Why a frame was abandoned.
enum class InterceptReason {
  InputInterrupted,   // the input layer ended the frame (a replay stopped or failed)
  EscapePressed,      // the quit hot key
  EffectInterrupted,  // a screen transition was cut short
  KeyInterrupt,       // a long load (a stage file) stopped for a quit request
  StageEntryInterrupted,  // the stage-play scene's entry transition was cut short
  StageTransitionInterrupted,  // a transition the stage-play scene draws was cut short
};

// Thrown by anything running inside a frame to abandon the rest of that frame;
// the frame step catches it and honours the transition flags already set.
class InterceptException : public std::exception {
 public:
  explicit InterceptException(InterceptReason reason) : reason_(reason) {}
  // The reason as the game's own message text.
  const char* what() const noexcept override;

 private:
  InterceptReason reason_;
};

}  // namespace YMB::Exception
