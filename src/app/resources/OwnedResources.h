#pragma once
// Picture and sound variables owned by objects that can end before the
// registries do: a scene, a task, a script object. They load and register like
// any graph or sound variable, and their destructor deletes what they hold and
// clears their registry slot, so no registry is left with their address.
// Module-level and game-state variables need none of this: they live as long
// as the registries.

namespace YMB {

class OwnedPicture {
 public:
  OwnedPicture() = default;
  ~OwnedPicture();
  OwnedPicture(const OwnedPicture&) = delete;
  OwnedPicture& operator=(const OwnedPicture&) = delete;

  // Graphic::Load into this variable.
  int load(const char* path);
  int handle() const { return handle_; }
  // For the calls that take a graph variable (drawing, Graphic::Swap).
  int* variable() { return &handle_; }

 private:
  int handle_ = -1;
};

class OwnedSound {
 public:
  enum class Kind { Effect, Voice };

  explicit OwnedSound(Kind kind) : kind_(kind) {}
  ~OwnedSound();
  OwnedSound(const OwnedSound&) = delete;
  OwnedSound& operator=(const OwnedSound&) = delete;

  // Sound::LoadEffect or Sound::LoadVoice into this variable.
  int load(const char* path);
  // For the calls that take a sound variable (playing, volumes).
  int* variable() { return &handle_; }

 private:
  Kind kind_;
  int handle_ = -1;
};

}  // namespace YMB
