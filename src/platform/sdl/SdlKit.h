#pragma once
// The real kit: an SDL2 window and input, OpenGL 3.3 core drawing (2D, text
// and 3D), OpenAL sound. Operations with no meaning here stay NullKit no-ops.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/NullKit.h"

namespace YMB {

struct DialogLayout;

class SdlKit : public NullKit {
 public:
  SdlKit();
  ~SdlKit() override;
  SdlKit(const SdlKit&) = delete;
  SdlKit& operator=(const SdlKit&) = delete;

  // --- lifetime, message pump, timer, log
  int Init() override;
  int End() override;
  int IsInitialized() override;
  int ProcessMessage() override;
  std::uint32_t GetTimeMs() override;
  int WaitMs(int ms) override;
  int SleepMs(int ms) override;
  int LogAdd(const char* text) override;
  int DebugOutput(const char* text) override;
  int MessageBox(const char* text, const char* caption, int flags) override;
  // Message boxes are drawn in the window where a player can see them; a
  // test turns them on under a driver with no visible display, to answer
  // them through pushed events.
  void setBoxesOnAnyDisplay(bool enable);
  // Called with each box's layout, the text in the UTF-8 the font draws, as
  // the box opens.
  void watchBoxes(std::function<void(const DialogLayout&)> watcher);
  int Random(int n) override;
  int SeedRandom(std::uint32_t seed) override;
  int GetLocalDateTime(KitDateTime* out) override;

  // --- window and screen mode
  int SetWindowTitle(const char* title) override;
  int ChangeWindowMode(int windowed) override;
  int IsWindowMode() override;
  int IsWindowActive() override;
  int SetRunInBackground(int enable) override;
  int SetWindowResizable(int enable, int keepAspect) override;
  int SetWindowScale(double scaleX, double scaleY) override;
  int SetWindowPosition(int x, int y) override;
  int SetScreenMode(int width, int height, int bits, int hz) override;
  int SetVSyncWait(int enable) override;
  int SetModeToggleCallback(int enable, KitCallback callback) override;
  int SetRestoreCallback(KitCallback callback) override;

  // --- images and 2D drawing
  int LoadImage(const char* path, int flags) override;
  int LoadImageFromMemory(const void* data, int size) override;
  int ReloadImageFromMemory(const void* data, int size, int graph, const void* alphaData, int textureFlag,
                            int reverseFlag) override;
  int ReloadAllImages() override;
  int MakeScreenImage(int width, int height, int alpha) override;
  int DeleteImage(int graph) override;
  int GetImageSize(int graph, int* width, int* height) override;
  int SetDrawTarget(int graph) override;
  int ClearScreen() override;
  int Flip() override;
  int SetDrawArea(int left, int top, int right, int bottom) override;
  int SetBlendMode(int mode, int parameter) override;
  int SetBright(int red, int green, int blue) override;
  int SetTextureFilter(int mode) override;
  int SetTextureAddressMode(int u, int v, int stage) override;
  int DrawImage(int x, int y, int graph, int transparent) override;
  int DrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int graph, int transparent,
                    int flip) override;
  int DrawImagePartStretched(int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height, int graph,
                             int transparent) override;
  int DrawImageStretched(int x1, int y1, int x2, int y2, int graph, int transparent) override;
  int DrawImagePartRotated(double centerX, double centerY, int srcX, int srcY, int width, int height, double scale,
                           double angle, int graph, int transparent, int flip) override;
  int DrawBox(int x1, int y1, int x2, int y2, KitColor color, int filled) override;
  int DrawLine(int x1, int y1, int x2, int y2, KitColor color) override;
  int CaptureScreen(int left, int top, int right, int bottom, int graph) override;
  int SaveDrawScreen(int left, int top, int right, int bottom, const char* path) override;

  // --- fonts and text
  int CreateFont(const char* face, int size, int thickness, int fontType, int charSet, int edgeSize,
                 int italic) override;
  int DeleteFont(int font) override;
  int SetDefaultFont(const char* face, int size, int thickness, int fontType) override;
  int DrawText(int x, int y, const char* text, KitColor color) override;
  int DrawTextWithFont(int x, int y, const char* text, KitColor color, int font, KitColor edgeColor) override;
  int GetTextWidth(const char* text, int font) override;

  // --- 3D
  int DrawBillboard3D(float x, float y, float z, float centerX, float centerY, float size, float angle, int graph,
                      int transparent, int flip) override;
  int DrawPolygon3D(const KitVertex* vertices, int triangles, int graph, int transparent) override;
  int DrawIndexedTriangles3D(const KitVertex3D* vertices, int vertexCount, const std::uint16_t* indices,
                             int triangles, int graph, int transparent) override;
  int SetViewportTransform(const KitMatrix& matrix) override;
  int SetFogEnable(int enable) override;
  int SetFogColor(int red, int green, int blue) override;
  int SetFogRange(float start, float end) override;
  int SetLightDirection(float x, float y, float z) override;
  int LoadModel(const char* path) override;
  int DeleteModel(int model) override;
  int DrawModel(int model) override;
  int SetModelPosition(int model, float x, float y, float z) override;
  int SetModelScale(int model, float x, float y, float z) override;
  int SetModelRotation(int model, float x, float y, float z) override;

  // --- input
  int GetKeyboardState(std::uint8_t* keys256) override;
  int GetPadState(int pad) override;
  int FirstPressedKey(int devices) override;

  // For tests and tools: the pixel 0xRRGGBB at (x, y) of the current draw
  // target, or -1 outside it or before KitInit.
  std::int64_t readPixel(int x, int y);
  // For tests and tools: 2D batches sent to the GPU since KitInit.
  std::uint64_t batchCount() const;

  // --- data archives (SdlKitArchive.cpp, forwarding to the data layer) ------
  int EnableArchive(int enable) override;
  int SetArchiveExtension(const char* extension) override;
  int SetArchiveKey(const char* key) override;

  // --- sound (SdlKitSound.cpp, on the AlAudio component) ---------------------
  int SetSoundLoadMode(int mode) override;
  int LoadSound(const char* path, int bufferCount) override;
  int LoadSoundBuffered(const char* path, int bufferCount, int unused) override;
  int DeleteSound(int sound) override;
  int PlaySound(int sound, int playType, int fromStart) override;
  int StopSound(int sound) override;
  int IsSoundPlaying(int sound) override;
  int GetSoundPosition(int sound) override;
  int GetSoundLength(int sound) override;
  int SetSoundVolume(int volume, int sound) override;
  int SetSoundPan(int pan, int sound) override;
  int SetSoundFrequency(int hertz, int sound) override;
  int SetSoundLoopStart(int milliseconds, int sound) override;

 private:
  struct AudioDeleter {
    void operator()(class AlAudio* audio) const;
  };
  // Opened at the first sound operation, so a kit that never plays a sound
  // never opens an audio device.
  AlAudio& audio();
  std::unique_ptr<AlAudio, AudioDeleter> audio_;
  // --- end of sound ---------------------------------------------------------

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace YMB
