#pragma once
// Scene ids: the number that names a scene class to the scene factory. Scripts,
// the command line and the scenes' next-scene requests carry these numbers;
// 0 is "no next scene". The table is the one list every reader shares.

namespace YMB {

// X(name, id)
#define YMB_SCENE_IDS(X) \
  X(MainScene, 2)        \
  X(MenuScene, 3)        \
  X(PauseScene, 4)       \
  X(PrologueScene, 5)    \
  X(OpeningScene, 6)     \
  X(GameoverScene, 7)    \
  X(ClearScene, 8)       \
  X(ContinueScene, 9)    \
  X(LogoScene, 10)       \
  X(DemoScene, 11)       \
  X(TitleScene, 12)      \
  X(EndScene, 13)        \
  X(EndingScene, 14)     \
  X(EpilogueScene, 15)   \
  X(Epilogue2Scene, 16)  \
  X(SelectScene, 17)     \
  X(DecisionScene, 18)   \
  X(GetScene, 19)        \
  X(MapScene, 20)        \
  X(UfoScene, 21)        \
  X(ReplayScene, 22)     \
  X(ConfigScene, 23)     \
  X(BattleDrawScene, 24) \
  X(VdStartScene, 25)    \
  X(ZerlaStartScene, 26)

enum class SceneId : int {
  None = 0,
#define YMB_SCENE_ID_ENUMERATOR(name, id) name = id,
  YMB_SCENE_IDS(YMB_SCENE_ID_ENUMERATOR)
#undef YMB_SCENE_ID_ENUMERATOR
};

inline constexpr SceneId kFirstSceneId = SceneId::MainScene;
inline constexpr SceneId kLastSceneId = SceneId::ZerlaStartScene;

inline constexpr int ToInt(SceneId id) { return static_cast<int>(id); }

}  // namespace YMB
