#pragma once
// The handle variables and in-memory sheets of the common resources and of the
// current player kind's own set (see CommonResources.h). Held by the game
// state: the persistent registries keep these variables' addresses, so both
// live and start afresh together.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace YMB {

namespace Start {
inline constexpr int kCommonSoundCount = 41;
inline constexpr int kSystemPictureCount = 136;
inline constexpr int kEditionPictureCount = 1;
inline constexpr int kPlayerSheetVariants = 10;
inline constexpr int kKindSlotCount = 32;
}  // namespace Start

struct CommonResourceState {
  // Variables of the system pictures and common sounds that have no named
  // variable of their own elsewhere in the state.
  std::array<int, Start::kSystemPictureCount> systemPictures = Unset<Start::kSystemPictureCount>();
  std::array<int, Start::kCommonSoundCount> sounds = Unset<Start::kCommonSoundCount>();
  std::array<int, Start::kEditionPictureCount> editionPictures = Unset<Start::kEditionPictureCount>();
  // The two in-memory sets of ten player sheets: kinds 0 and 1, and kind 2.
  std::array<std::vector<std::uint8_t>, Start::kPlayerSheetVariants> commonSheets;
  std::array<std::vector<std::uint8_t>, Start::kPlayerSheetVariants> kind2Sheets;
  // Handles the current kind's set owns, released when it goes.
  std::vector<int*> kindPictures;
  std::vector<int*> kindSounds;
  std::vector<std::string> kindSoundPaths;  // beside kindSounds, for lookups by name
  std::vector<int*> kindVoices;
  // Common pictures the kind set put its own file in; the system pictures
  // leave them alone until the kind changes again.
  std::vector<int*> replaced;
  // Variables of the kind sets' own files.
  std::array<int, Start::kKindSlotCount> kindPictureSlots = Unset<Start::kKindSlotCount>();
  std::array<int, Start::kKindSlotCount> kindSoundSlots = Unset<Start::kKindSlotCount>();
  int item1Up = -1;

 private:
  template <int N>
  static constexpr std::array<int, N> Unset() {
    std::array<int, N> values{};
    values.fill(-1);
    return values;
  }
};

}  // namespace YMB
