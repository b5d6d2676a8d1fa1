// A scene's own pictures and sounds leave the registries with the scene.
#include <memory>

#include "../ShellFixture.h"
#include "app/draw/Graphic.h"
#include "app/resources/OwnedResources.h"
#include "app/resources/ResourceRegistries.h"
#include "app/scene/SceneBaseImpl.h"
#include "app/scene/SceneMaster.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"

namespace YMB::Testing {
namespace {

// leave() does nothing, so what takes the three files out of the registries is the destruction of
// the Owned members together with the popped scene.
class OwningImpl : public SceneBase::Impl {
 public:
  void load() override {
    background.load("data/graphic/back.bmp");
    jump.load("data/common/sound/jump.wav");
    call.load("data/voice/a/01.wav");
  }
  void leave() override {}
  void update(int& result) override { result = 0; }
  void draw() override {}

  OwnedPicture background;
  OwnedSound jump{OwnedSound::Kind::Effect};
  OwnedSound call{OwnedSound::Kind::Voice};
};

class OwningScene : public SceneBase {
 public:
  OwningScene() : SceneBase(std::make_shared<OwningImpl>()) {}
};

class OwnedResourcesTest : public ShellFixture {
 protected:
  // Looks in both registries, so a picture left in either one is counted.
  static int GraphicSlotsInUse() {
    int used = 0;
    for (int index = 0; index < GraphicRegistry::kSlotCount; ++index)
      used += (State().graphics.sceneRegistry.variableAt(index) != nullptr) + (State().graphics.persistentRegistry.variableAt(index) != nullptr);
    return used;
  }

  // Sums the stage and persistent registries of effects and voices, four in all, slot by slot.
  static int SoundSlotsInUse() {
    int used = 0;
    for (int index = 0; index < SoundRegistry::kSlotCount; ++index)
      for (SoundRegistry* registry :
           {&State().sound.stageEffects, &State().sound.persistentEffects, &State().sound.stageVoices, &State().sound.persistentVoices})
        used += (*registry)[index].used();
    return used;
  }

  // The factory ignores the id, so whichever scene is pushed is an OwningScene.
  SceneMaster::Impl master{[](SceneId) { return std::make_shared<OwningScene>(); }};
};

TEST_F(OwnedResourcesTest, APoppedSceneLeavesNoAddressInAnyRegistry) {
  master.pushScene(SceneId::TitleScene);
  // The downcasts hold because the factory makes nothing but OwningScene. The reference dies with
  // the scene and must not be used after popAll().
  const auto& impl = static_cast<const OwningImpl&>(static_cast<SceneBase&>(*master.stack().back()).impl());
  ASSERT_NE(impl.background.handle(), -1);
  EXPECT_EQ(GraphicSlotsInUse(), 1);
  EXPECT_EQ(SoundSlotsInUse(), 2);

  master.popAll();
  EXPECT_EQ(GraphicSlotsInUse(), 0);
  EXPECT_EQ(SoundSlotsInUse(), 0);
  EXPECT_EQ(kit.countOf("KitDeleteImage"), 1);
  EXPECT_EQ(kit.countOf("KitDeleteSound"), 2);

  // What walks the registries afterwards touches nothing of the scene.
  Sound::PauseAll();
  Sound::StopAll(1);
  System::ReleaseStageResources();
}

// The release reaches the picture's handle through the registry and sets it to -1. The destructor
// at the end of the block then has nothing to delete, so the count stays at 1.
TEST_F(OwnedResourcesTest, AReleasedPictureIsNotDeletedTwice) {
  {
    OwnedPicture picture;
    picture.load("data/graphic/back.bmp");
    System::ReleaseStageResources();  // a scene load releases the scene registry
    EXPECT_EQ(picture.handle(), -1);
  }
  EXPECT_EQ(kit.countOf("KitDeleteImage"), 1);
}

}  // namespace
}  // namespace YMB::Testing
