#include "app/sound/Music.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/LoadFailures.h"
#include "app/Settings.h"
#include "app/sound/SoundFade.h"
#include "app/sound/SoundName.h"
#include "app/sound/SoundVolume.h"
#include "app/state/GameState.h"
#include "archive/DataFile.h"
#include "platform/Kit.h"

namespace YMB::Sound {


namespace {

// Streamed from a memory image of the file, in three buffers.
constexpr int kStreamedLoadMode = 2;
constexpr int kMusicBuffers = 3;
// A loop-point line is read into 100 bytes, as the file format has always had it.
constexpr int kLoopLineCapacity = 100;

struct NamedPiece {
  int id;
  const char* name;
};

constexpr NamedPiece kPieces[] = {
    {16, "stage016"},     {20, "title"},         {21, "select"},        {22, "decision"},
    {23, "talk002"},      {30, "boss_normal"},   {31, "boss_welm"},     {32, "boss_kolve_n"},
    {33, "boss_zerla_n"}, {34, "boss_machine"},  {35, "boss_lastzerla"}, {36, "boss_halvorna"},
    {37, "boss_kolvenar"}, {40, "replay"},       {41, "clear"},         {42, "gameover"},
    {43, "new_weapon"},   {44, "pass_word"},     {45, "new_item"},      {46, "kolvenar_map"},
    {47, "zerla_map"},    {48, "all_clear"},     {49, "ending"},        {50, "staffroll"},
    {51, "demo"},         {52, "talk013"},       {53, "talk_zerla"},    {54, "talk_welm"},
    {55, "epilogue"},     {56, "op"},            {57, "staffroll_g"},   {58, "replay_g"},
    {59, "battle_draw"},  {60, "select_vd"},     {61, "boss_rush_n"},   {62, "talk_vd"},
    {63, "talk010"},      {64, "stage010"},
};

// Optional white space and sign, then digits; no digits gives 0. Values beyond
// an int are held at its ends.
int LineValue(const char* line) {
  const long value = std::strtol(line, nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

void ApplyBgmVolume() { KitSetSoundVolume(KitVolume(State().shell.settings.musicVolume, State().sound.bgmFadeFactor), State().sound.bgmHandle); }

}  // namespace

const char* BgmName(int id) {
  for (const NamedPiece& piece : kPieces)
    if (piece.id == id) return piece.name;
  return "";
}

void ReadBgmLoopInfo(const char* path) {
  const DataFile::Handle file = DataFile::Open(path);
  if (file == 0) {
    System::LoadError(path);
    return;
  }
  char line[kLoopLineCapacity];
  for (int* value : {&State().sound.bgmLoopStart, &State().sound.bgmLoopSecondValue}) {
    if (DataFile::ReadLine(line, kLoopLineCapacity, file) < 0) line[0] = '\0';
    *value = LineValue(line);
  }
  DataFile::Close(file);
}

void PlayBgm(const std::string& name, int loopFlag, float volumeFactor) {
  if (!IsPlainName("Sound::PlayBgm", name)) return;
  const std::string path = "data/bgm/" + name + ".ogg";
  if (DataFile::Size(path.c_str()) == -1) {
    // Told like any other file the game asked for and did not find (an empty
    // name, an id without a piece, asks for none); the music that played goes on.
    if (!name.empty()) System::LoadError(path);
    return;
  }
  // A piece without its loop-point file loops from its start, not from the
  // loop point of the piece before.
  State().sound.bgmLoopStart = 0;
  State().sound.bgmLoopSecondValue = 0;
  ReadBgmLoopInfo((path.substr(0, path.size() - 4) + ".ini").c_str());
  State().sound.bgmPlayType = loopFlag == -1 ? KIT_PLAY_LOOP : KIT_PLAY_BACK;
  State().sound.bgmPaused = 0;
  CancelFade(kMusicFadeKey);

  KitSetSoundLoadMode(kStreamedLoadMode);
  KitDeleteSound(State().sound.bgmHandle);
  State().sound.bgmHandle = KitLoadSoundBuffered(path.c_str(), kMusicBuffers, -1);
  if (State().sound.bgmPlayType == KIT_PLAY_LOOP) KitSetSoundLoopStart(State().sound.bgmLoopStart, State().sound.bgmHandle);
  SetBgmVolume(volumeFactor);
  KitPlaySound(State().sound.bgmHandle, State().sound.bgmPlayType, 1);
  KitSetSoundLoadMode(0);
}

void PlayBgmById(int id, int loopFlag, float volumeFactor) { PlayBgm(BgmName(id), loopFlag, volumeFactor); }

void SetBgmVolume(float factor) {
  State().sound.bgmFadeFactor = factor < 0.0f ? 1.0f : std::clamp(factor, 0.0f, 1.0f);
  ApplyBgmVolume();
}

float AddBgmVolume(float delta) {
  State().sound.bgmFadeFactor = std::clamp(State().sound.bgmFadeFactor + delta, 0.0f, 1.0f);
  ApplyBgmVolume();
  return State().sound.bgmFadeFactor;
}

void ToggleBgm() {
  if (KitIsSoundPlaying(State().sound.bgmHandle) == 1)
    KitStopSound(State().sound.bgmHandle);
  else
    KitPlaySound(State().sound.bgmHandle, State().sound.bgmPlayType, 0);
  State().sound.bgmPaused = 0;
}

void TogglePauseBgm() {
  if (KitIsSoundPlaying(State().sound.bgmHandle) == 1) {
    State().sound.bgmPaused = 1;
    KitStopSound(State().sound.bgmHandle);
  } else if (State().sound.bgmPaused) {
    KitPlaySound(State().sound.bgmHandle, State().sound.bgmPlayType, 0);
    State().sound.bgmPaused = 0;
  }
}

}  // namespace YMB::Sound
