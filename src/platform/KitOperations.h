#pragma once
// The kit's operations, listed once. Each line is
//   X(result type, Name, (parameters), (argument names))
// and becomes the virtual IKit::Name, the free function KitName and the
// recording fake's entry. Operations with out-parameters or callbacks are
// declared by hand in Kit.h.

#define YMB_KIT_OPERATIONS(X)                                                                   \
  /* lifetime, message pump, timer, log */                                                      \
  X(int, Init, (), ())                                                                          \
  X(int, End, (), ())                                                                           \
  X(int, IsInitialized, (), ())                                                                 \
  X(int, ProcessMessage, (), ())                                                                \
  X(std::uint32_t, GetTimeMs, (), ())                                                           \
  X(int, WaitMs, (int ms), (ms))                                                                \
  X(int, SleepMs, (int ms), (ms))                                                               \
  X(int, LogAdd, (const char* text), (text))                                                    \
  X(int, DebugOutput, (const char* text), (text))                                               \
  X(int, MessageBox, (const char* text, const char* caption, int flags), (text, caption, flags)) \
  X(int, Random, (int n), (n))                                                                  \
  X(int, SeedRandom, (std::uint32_t seed), (seed))                                              \
  /* window and screen mode */                                                                  \
  X(int, SetWindowTitle, (const char* title), (title))                                          \
  X(int, SetWindowIcon, (int resourceId), (resourceId))                                         \
  X(int, ChangeWindowMode, (int windowed), (windowed))                                          \
  X(int, IsWindowMode, (), ())                                                                  \
  X(int, IsWindowActive, (), ())                                                                \
  X(int, SetRunInBackground, (int enable), (enable))                                            \
  X(int, SetWindowResizable, (int enable, int keepAspect), (enable, keepAspect))                \
  X(int, SetWindowScale, (double scaleX, double scaleY), (scaleX, scaleY))                      \
  X(int, SetWindowPosition, (int x, int y), (x, y))                                             \
  X(int, SetScreenMode, (int width, int height, int bits, int hz), (width, height, bits, hz))   \
  X(int, SetVSyncWait, (int enable), (enable))                                                  \
  X(int, UseDirectInput, (int enable), (enable))                                                \
  /* images and 2D drawing */                                                                   \
  X(int, LoadImage, (const char* path, int flags), (path, flags))                               \
  X(int, LoadImageFromMemory, (const void* data, int size), (data, size))                       \
  X(int, ReloadImageFromMemory,                                                                 \
    (const void* data, int size, int graph, const void* alphaData, int textureFlag,             \
     int reverseFlag),                                                                          \
    (data, size, graph, alphaData, textureFlag, reverseFlag))                                   \
  X(int, ReloadAllImages, (), ())                                                               \
  X(int, MakeScreenImage, (int width, int height, int alpha), (width, height, alpha))           \
  X(int, DeleteImage, (int graph), (graph))                                                     \
  X(int, SetDrawTarget, (int graph), (graph))                                                   \
  X(int, ClearScreen, (), ())                                                                   \
  X(int, Flip, (), ())                                                                          \
  X(int, SetDrawArea, (int left, int top, int right, int bottom), (left, top, right, bottom))   \
  X(int, SetBlendMode, (int mode, int parameter), (mode, parameter))                            \
  X(int, SetBright, (int red, int green, int blue), (red, green, blue))                         \
  X(int, SetTextureFilter, (int mode), (mode))                                                  \
  X(int, SetTextureAddressMode, (int u, int v, int stage), (u, v, stage))                       \
  X(int, DrawImage, (int x, int y, int graph, int transparent), (x, y, graph, transparent))     \
  X(int, DrawImagePart,                                                                         \
    (int x, int y, int srcX, int srcY, int width, int height, int graph, int transparent,       \
     int flip),                                                                                 \
    (x, y, srcX, srcY, width, height, graph, transparent, flip))                                \
  X(int, DrawImagePartStretched,                                                                \
    (int x1, int y1, int x2, int y2, int srcX, int srcY, int width, int height, int graph,      \
     int transparent),                                                                          \
    (x1, y1, x2, y2, srcX, srcY, width, height, graph, transparent))                            \
  X(int, DrawImageStretched, (int x1, int y1, int x2, int y2, int graph, int transparent),      \
    (x1, y1, x2, y2, graph, transparent))                                                       \
  X(int, DrawImagePartRotated,                                                                  \
    (double centerX, double centerY, int srcX, int srcY, int width, int height, double scale,   \
     double angle, int graph, int transparent, int flip),                                       \
    (centerX, centerY, srcX, srcY, width, height, scale, angle, graph, transparent, flip))      \
  X(int, DrawBox, (int x1, int y1, int x2, int y2, KitColor color, int filled),                 \
    (x1, y1, x2, y2, color, filled))                                                            \
  X(int, DrawLine, (int x1, int y1, int x2, int y2, KitColor color), (x1, y1, x2, y2, color))   \
  X(int, CaptureScreen, (int left, int top, int right, int bottom, int graph),                  \
    (left, top, right, bottom, graph))                                                          \
  X(int, SaveDrawScreen, (int left, int top, int right, int bottom, const char* path),          \
    (left, top, right, bottom, path))                                                           \
  /* fonts and text (text is Shift-JIS) */                                                      \
  X(int, CreateFont,                                                                            \
    (const char* face, int size, int thickness, int fontType, int charSet, int edgeSize,        \
     int italic),                                                                               \
    (face, size, thickness, fontType, charSet, edgeSize, italic))                               \
  X(int, DeleteFont, (int font), (font))                                                        \
  /* the font of KitDrawText; a null face or a value of -1 keeps what is set */                 \
  X(int, SetDefaultFont, (const char* face, int size, int thickness, int fontType),             \
    (face, size, thickness, fontType))                                                          \
  X(int, DrawText, (int x, int y, const char* text, KitColor color), (x, y, text, color))       \
  X(int, DrawTextWithFont,                                                                      \
    (int x, int y, const char* text, KitColor color, int font, KitColor edgeColor),             \
    (x, y, text, color, font, edgeColor))                                                       \
  X(int, GetTextWidth, (const char* text, int font), (text, font))                              \
  /* 3D */                                                                                      \
  X(int, DrawBillboard3D,                                                                       \
    (float x, float y, float z, float centerX, float centerY, float size, float angle,          \
     int graph, int transparent, int flip),                                                     \
    (x, y, z, centerX, centerY, size, angle, graph, transparent, flip))                         \
  X(int, DrawPolygon3D, (const KitVertex* vertices, int triangles, int graph, int transparent), \
    (vertices, triangles, graph, transparent))                                                  \
  X(int, DrawIndexedTriangles3D,                                                                \
    (const KitVertex3D* vertices, int vertexCount, const std::uint16_t* indices,                \
     int triangles, int graph, int transparent),                                                \
    (vertices, vertexCount, indices, triangles, graph, transparent))                            \
  X(int, SetViewportTransform, (const KitMatrix& matrix), (matrix))                             \
  X(int, SetFogEnable, (int enable), (enable))                                                  \
  X(int, SetFogColor, (int red, int green, int blue), (red, green, blue))                       \
  X(int, SetFogRange, (float start, float end), (start, end))                                   \
  X(int, SetLightDirection, (float x, float y, float z), (x, y, z))                             \
  X(int, LoadModel, (const char* path), (path))                                                 \
  X(int, DeleteModel, (int model), (model))                                                     \
  X(int, DrawModel, (int model), (model))                                                       \
  X(int, SetModelPosition, (int model, float x, float y, float z), (model, x, y, z))            \
  X(int, SetModelScale, (int model, float x, float y, float z), (model, x, y, z))               \
  X(int, SetModelRotation, (int model, float x, float y, float z), (model, x, y, z))            \
  /* sound (volume 0..255, pan -10000..10000, frequency in hertz or -1) */                      \
  X(int, SetSoundLoadMode, (int mode), (mode))                                                  \
  X(int, LoadSound, (const char* path, int bufferCount), (path, bufferCount))                   \
  X(int, LoadSoundBuffered, (const char* path, int bufferCount, int unused),                    \
    (path, bufferCount, unused))                                                                \
  X(int, DeleteSound, (int sound), (sound))                                                     \
  X(int, PlaySound, (int sound, int playType, int fromStart), (sound, playType, fromStart))     \
  X(int, StopSound, (int sound), (sound))                                                       \
  X(int, IsSoundPlaying, (int sound), (sound))                                                  \
  X(int, GetSoundPosition, (int sound), (sound))                                                \
  X(int, GetSoundLength, (int sound), (sound))                                                  \
  X(int, SetSoundVolume, (int volume, int sound), (volume, sound))                              \
  X(int, SetSoundPan, (int pan, int sound), (pan, sound))                                       \
  X(int, SetSoundFrequency, (int hertz, int sound), (hertz, sound))                             \
  X(int, SetSoundLoopStart, (int milliseconds, int sound), (milliseconds, sound))               \
  /* input */                                                                                   \
  X(int, GetPadState, (int pad), (pad))                                                         \
  X(int, FirstPressedKey, (int devices), (devices))                                             \
  /* data archives */                                                                           \
  X(int, EnableArchive, (int enable), (enable))                                                 \
  X(int, SetArchiveExtension, (const char* extension), (extension))                             \
  X(int, SetArchiveKey, (const char* key), (key))
