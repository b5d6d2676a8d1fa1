// Trial room 107 drawn on the game's real kit: the ice block a frozen stone
// holds in shows on the screen, read back from it while the room plays from
// its buttons file. A block whose picture the stage never loaded plays the
// same headless and draws nothing; only the window tells.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "Sim.h"
#include "SimKit.h"
#include "app/App.h"
#include "app/scene/SceneBase.h"
#include "app/scene/SceneBaseImpl.h"
#include "enemy/EnemyTask.h"
#include "platform/sdl/SdlKit.h"
#include "scene/MainScene.h"
#include "tools/ymb-sim/SimFixture.h"
#include "world/Scroll.h"
#include "world/TaskSystemImpl.h"

namespace YMB {
namespace {

constexpr int kIceBlock = 39010;
// A point of the block's inner fill, clear of its highlights and of the
// stone at its middle, and that fill's colour (the sample's e39010.bmp).
constexpr int kFillX = 10;
constexpr int kFillY = 50;
constexpr std::uint32_t kIceFill = 0x78B8E0;

// The simulator's kit drawing on the game's real kit: every picture, text
// and 3D operation goes to the SDL kit's (hidden) window, the rest (input,
// clock, sound, log) stays the simulator's. Running at full speed the game
// flips only now and then, drawing frame over frame between flips; so
// `shown` is called with the screen as each frame left it, when the next
// frame reads its input, before its world moves on.
class WindowKit : public Sim::SimKit {
 public:
  WindowKit() : SimKit({}) {}

  std::function<void(SdlKit&)> shown;

  int Init() override {
    SimKit::Init();
    real_.ChangeWindowMode(1);
    return real_.Init();
  }
  int End() override {
    real_.End();
    return SimKit::End();
  }
  int GetKeyboardState(std::uint8_t* keys256) override {
    if (shown) shown(real_);
    return SimKit::GetKeyboardState(keys256);
  }
  int GetImageSize(int graph, int* width, int* height) override { return real_.GetImageSize(graph, width, height); }

#define YMB_TO_WINDOW(Result, Name, Params, Args) \
  Result Name Params override { return real_.Name Args; }
  YMB_TO_WINDOW(int, SetScreenMode, (int width, int height, int bits, int hz), (width, height, bits, hz))
  YMB_TO_WINDOW(int, LoadImage, (const char* path, int flags), (path, flags))
  YMB_TO_WINDOW(int, LoadImageFromMemory, (const void* data, int size), (data, size))
  YMB_TO_WINDOW(int, ReloadImageFromMemory,
                (const void* data, int size, int graph, const void* alphaData, int textureFlag, int reverseFlag),
                (data, size, graph, alphaData, textureFlag, reverseFlag))
  YMB_TO_WINDOW(int, ReloadAllImages, (), ())
  YMB_TO_WINDOW(int, MakeScreenImage, (int width, int height, int alpha), (width, height, alpha))
  YMB_TO_WINDOW(int, DeleteImage, (int graph), (graph))
  YMB_TO_WINDOW(int, SetDrawTarget, (int graph), (graph))
  YMB_TO_WINDOW(int, ClearScreen, (), ())
  YMB_TO_WINDOW(int, Flip, (), ())
  YMB_TO_WINDOW(int, SetDrawArea, (int left, int top, int right, int bottom), (left, top, right, bottom))
  YMB_TO_WINDOW(int, SetBlendMode, (int mode, int parameter), (mode, parameter))
  YMB_TO_WINDOW(int, SetBright, (int red, int green, int blue), (red, green, blue))
  YMB_TO_WINDOW(int, SetTextureFilter, (int mode), (mode))
  YMB_TO_WINDOW(int, SetTextureAddressMode, (int u, int v, int stage), (u, v, stage))
  YMB_TO_WINDOW(int, DrawImage, (int x, int y, int graph, int transparent), (x, y, graph, transparent))
  YMB_TO_WINDOW(int, DrawImagePart,
                (int x, int y, int srcX, int srcY, int width, int height, int graph, int transparent, int flip),
                (x, y, srcX, srcY, width, height, graph, transparent, flip))
  YMB_TO_WINDOW(int, DrawImagePartStretched,
                (int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height, int graph,
                 int transparent),
                (x1, y1, x2, y2, srcX, srcY, width, height, graph, transparent))
  YMB_TO_WINDOW(int, DrawImageStretched, (int x1, int y1, int x2, int y2, int graph, int transparent),
                (x1, y1, x2, y2, graph, transparent))
  YMB_TO_WINDOW(int, DrawImagePartRotated,
                (double centerX, double centerY, int srcX, int srcY, int width, int height, double scale,
                 double angle, int graph, int transparent, int flip),
                (centerX, centerY, srcX, srcY, width, height, scale, angle, graph, transparent, flip))
  YMB_TO_WINDOW(int, DrawBox, (int x1, int y1, int x2, int y2, KitColor color, int filled),
                (x1, y1, x2, y2, color, filled))
  YMB_TO_WINDOW(int, DrawLine, (int x1, int y1, int x2, int y2, KitColor color), (x1, y1, x2, y2, color))
  YMB_TO_WINDOW(int, CaptureScreen, (int left, int top, int right, int bottom, int graph),
                (left, top, right, bottom, graph))
  YMB_TO_WINDOW(int, SaveDrawScreen, (int left, int top, int right, int bottom, const char* path),
                (left, top, right, bottom, path))
  YMB_TO_WINDOW(int, CreateFont,
                (const char* face, int size, int thickness, int fontType, int charSet, int edgeSize, int italic),
                (face, size, thickness, fontType, charSet, edgeSize, italic))
  YMB_TO_WINDOW(int, DeleteFont, (int font), (font))
  YMB_TO_WINDOW(int, SetDefaultFont, (const char* face, int size, int thickness, int fontType),
                (face, size, thickness, fontType))
  YMB_TO_WINDOW(int, DrawText, (int x, int y, const char* text, KitColor color), (x, y, text, color))
  YMB_TO_WINDOW(int, DrawTextWithFont, (int x, int y, const char* text, KitColor color, int font, KitColor edge),
                (x, y, text, color, font, edge))
  YMB_TO_WINDOW(int, GetTextWidth, (const char* text, int font), (text, font))
  YMB_TO_WINDOW(int, DrawBillboard3D,
                (float x, float y, float z, float centerX, float centerY, float size, float angle, int graph,
                 int transparent, int flip),
                (x, y, z, centerX, centerY, size, angle, graph, transparent, flip))
  YMB_TO_WINDOW(int, DrawPolygon3D, (const KitVertex* vertices, int triangles, int graph, int transparent),
                (vertices, triangles, graph, transparent))
  YMB_TO_WINDOW(int, DrawIndexedTriangles3D,
                (const KitVertex3D* vertices, int vertexCount, const std::uint16_t* indices, int triangles,
                 int graph, int transparent),
                (vertices, vertexCount, indices, triangles, graph, transparent))
  YMB_TO_WINDOW(int, SetViewportTransform, (const KitMatrix& matrix), (matrix))
  YMB_TO_WINDOW(int, SetFogEnable, (int enable), (enable))
  YMB_TO_WINDOW(int, SetFogColor, (int red, int green, int blue), (red, green, blue))
  YMB_TO_WINDOW(int, SetFogRange, (float start, float end), (start, end))
  YMB_TO_WINDOW(int, SetLightDirection, (float x, float y, float z), (x, y, z))
  YMB_TO_WINDOW(int, LoadModel, (const char* path), (path))
  YMB_TO_WINDOW(int, DeleteModel, (int model), (model))
  YMB_TO_WINDOW(int, DrawModel, (int model), (model))
  YMB_TO_WINDOW(int, SetModelPosition, (int model, float x, float y, float z), (model, x, y, z))
  YMB_TO_WINDOW(int, SetModelScale, (int model, float x, float y, float z), (model, x, y, z))
  YMB_TO_WINDOW(int, SetModelRotation, (int model, float x, float y, float z), (model, x, y, z))
#undef YMB_TO_WINDOW

 private:
  SdlKit real_;
};

// The stage-play scene's world, or null.
TaskSystem::Impl* StageWorld() {
  if (!App::instance() || !App::instance()->sceneMaster) return nullptr;
  const auto& stack = App::instance()->sceneMaster->impl().stack();
  for (auto scene = stack.rbegin(); scene != stack.rend(); ++scene) {
    auto* base = dynamic_cast<SceneBase*>(scene->get());
    if (base == nullptr) continue;
    if (auto* stage = dynamic_cast<MainScene::Impl*>(&base->impl())) return &stage->world();
  }
  return nullptr;
}

class SimIceBlockWindowTest : public Testing::SimFixture {};

TEST_F(SimIceBlockWindowTest, TheFrozenStonesIceBlockIsDrawnInTheWindow) {
  Sim::Options pool = sampleStage(107, "room107-pool-kind0.txt");
  pool.playerKind = 0;
  pool.drawInterval = 1;
  WindowKit kit;
  int framesWithBlock = 0;
  int framesDrawn = 0;
  std::string lastSeen;
  kit.shown = [&](SdlKit& real) {
    TaskSystem::Impl* world = StageWorld();
    if (world == nullptr) return;
    world->forEachTask(
        [&](ITask& task) {
          auto* block = dynamic_cast<EnemyTask*>(&task);
          if (block == nullptr || block->isDead() || block->c_num != kIceBlock) return;
          const int x = block->sprite.x + Scroll::XInt() + kFillX;
          const int y = block->sprite.y + Scroll::Y() + kFillY;
          if (x < 0 || y < 0 || x >= 640 || y >= 480) return;
          ++framesWithBlock;
          const std::int64_t pixel = real.readPixel(x, y);
          if (pixel == kIceFill) {
            ++framesDrawn;
          } else {
            std::ostringstream seen;
            seen << std::hex << pixel << " at " << std::dec << x << "," << y;
            lastSeen = seen.str();
          }
        },
        nullptr);
  };
  const Sim::Outcome outcome = Sim::Run(pool, out, err, kit);
  ASSERT_EQ(outcome.endReason, "input") << err.str();
  // Two stones froze in view, each for a second and a half.
  EXPECT_GE(framesWithBlock, 2 * 88);
  EXPECT_EQ(framesDrawn, framesWithBlock) << "last seen instead of the ice: " << lastSeen;
  EXPECT_EQ(err.str().find("noteTaskMadeInPlay"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace YMB
