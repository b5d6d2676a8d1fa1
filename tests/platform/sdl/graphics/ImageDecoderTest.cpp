// Picture decoding: BMP and PNG come out whole; every other format, and a
// header claiming a size the renderer cannot hold, is refused before any
// decoder runs.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/SdlKitFixture.h"
#include "platform/sdl/graphics/BmpFile.h"
#include "platform/sdl/graphics/ImageDecoder.h"

namespace YMB {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A 2 x 1 PNG: a red pixel, then a half-transparent blue one.
Bytes SmallPng() {
  // This format names its channels from the highest bits down, so on a little-endian machine the
  // bytes lie in memory as red, green, blue, alpha, the order of the array below.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ABGR8888);
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const std::uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 128};
  std::copy(std::begin(rgba), std::end(rgba), pixels);
  // A stream over fixed memory cannot grow, so the buffer starts far larger than a two-pixel PNG
  // needs and is cut to size afterwards.
  Bytes bytes(4096);
  SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  // The final 0 leaves the stream open, which the position query below depends on: that position
  // is the number of bytes written.
  EXPECT_EQ(IMG_SavePNG_RW(surface, stream, 0), 0);
  bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
  SDL_RWclose(stream);
  SDL_FreeSurface(surface);
  return bytes;
}

// A 3 x 2 BMP of 24-bit pixels, written the way the kit writes screenshots.
Bytes SmallBmp() {
  // The process id keeps concurrent runs apart.
  const auto path =
      std::filesystem::temp_directory_path() / ("ymb_image_decoder_small_" + std::to_string(::getpid()) + ".bmp");
  // Pixels are 0xRRGGBB, top row first: red, green, blue, then white, black, grey.
  EXPECT_TRUE(WriteBmp24(path.string(), 3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080}));
  std::ifstream in(path, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(path);
  return bytes;
}

// PNG stores its numbers high byte first and BMP low byte first, hence the two writers. Neither
// checks that the four bytes lie inside the buffer.
void PutBigEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}
void PutLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

Bytes CutTo(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Width and height follow the 8-byte signature and the header chunk's length and type, at bytes 16
// and 20. The chunk's checksum is not updated, so a refusal alone does not tell which check made
// it; the log test below looks at the reason.
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
  Bytes bytes = SmallPng();
  PutBigEndian32(bytes, 16, width);
  PutBigEndian32(bytes, 20, height);
  return bytes;
}

// The sizes lie at bytes 18 and 22, after the 14-byte file header and the 4-byte length of the
// next one. A negative height means rows stored top-down; the cast keeps its two's complement
// bits.
Bytes BmpClaiming(std::int32_t width, std::int32_t height) {
  Bytes bytes = SmallBmp();
  PutLittleEndian32(bytes, 18, static_cast<std::uint32_t>(width));
  PutLittleEndian32(bytes, 22, static_cast<std::uint32_t>(height));
  return bytes;
}

// Formats SDL2_image would decode if it were asked: the game has none of them.
Bytes Gif() {
  return {'G',  'I',  'F',  '8',  '9',  'a',  1,    0,    1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0,    0,
          0,    0x2C, 0,    0,    0,    0,    1,    0,    1, 0, 0,    2, 2, 0x44, 0x01, 0,    0x3B};
}
Bytes Tga() {
  // TGA has no signature at its start, so it can be refused just for not looking like a BMP or
  // PNG.
  Bytes bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0};
  bytes.insert(bytes.end(), {0x00, 0x00, 0xFF});
  return bytes;
}
Bytes Svg() {
  return FromText(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\">"
      "<rect width=\"2\" height=\"2\" fill=\"red\"/></svg>");
}
// Found by fuzzing: reached the SVG decoder and leaked there.
Bytes PngLikeSvg() {
  return {0x77, 0xB3, 0x4E, 0x47, 0x0D, 0x3C, 0x73, 0x76, 0x67, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
          0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9D, 0x74, 0x66, 0x1A, 0x00, 0x00, 0x00,
          0x14, 0x49, 0x44, 0x01};
}

TEST(ImageDecoder, BmpAndPngDecodeToTheirPixels) {
  const Bytes pngBytes = SmallPng();
  const auto png = DecodeImage(pngBytes.data(), pngBytes.size());
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->width, 2);
  EXPECT_EQ(png->height, 1);
  // The blue stays at 255 beside an alpha of 128: colours come out as stored, not multiplied by
  // their alpha.
  EXPECT_EQ(png->pixels, Bytes({255, 0, 0, 255, 0, 0, 255, 128}));

  const Bytes bmpBytes = SmallBmp();
  const auto bmp = DecodeImage(bmpBytes.data(), bmpBytes.size());
  ASSERT_TRUE(bmp.has_value());
  EXPECT_EQ(bmp->width, 3);
  EXPECT_EQ(bmp->height, 2);
  ASSERT_EQ(bmp->pixels.size(), 24u);
  // A 24-bit BMP has no alpha, so the decoder has to fill in 255.
  EXPECT_EQ(Bytes(bmp->pixels.begin(), bmp->pixels.begin() + 4), Bytes({255, 0, 0, 255}));
  // Offset 12 is the first pixel of the second row, 3 pixels of 4 bytes further on. White there
  // shows that rows come out top first and without the padding BMP puts after each row.
  EXPECT_EQ(Bytes(bmp->pixels.begin() + 12, bmp->pixels.begin() + 16), Bytes({255, 255, 255, 255}));
}

TEST(ImageDecoder, OtherFormatsAndOversizedPicturesAreRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The size cases each aim at one limit. A side of kMaxImageSide + 1 breaks the side limit with
  // few pixels, while a square of kMaxImageSide has allowed sides but too many pixels. INT32_MIN
  // has no positive counterpart in 32 bits, so simply negating it would overflow. The BMP cut to
  // 20 bytes ends in the middle of its width.
  const Case cases[] = {
      {"GIF", Gif()},
      {"TGA", Tga()},
      {"SVG", Svg()},
      {"PNG signature carrying <svg", PngLikeSvg()},
      {"PNG claiming 100000 x 100000", PngClaiming(100000, 100000)},
      {"PNG claiming a width above the largest side", PngClaiming(kMaxImageSide + 1, 1)},
      {"PNG claiming more pixels than a picture may have", PngClaiming(kMaxImageSide, kMaxImageSide)},
      {"PNG claiming a zero height", PngClaiming(2, 0)},
      {"BMP claiming 100000 x 100000", BmpClaiming(100000, 100000)},
      {"BMP claiming 100000 rows top-down", BmpClaiming(3, -100000)},
      {"BMP claiming the most negative height", BmpClaiming(3, INT32_MIN)},
      {"BMP header cut short", CutTo(SmallBmp(), 20)},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodeImage(c.bytes.data(), c.bytes.size()).has_value()) << c.what;
}

// The optional third argument is the largest side allowed, and it is inclusive: the 2 x 1 PNG
// passes at 2 and fails at 1, the 3 x 2 BMP passes at 3 and fails at 2.
TEST(ImageDecoder, TheRenderersLimitIsHeld) {
  const Bytes png = SmallPng();
  EXPECT_FALSE(DecodeImage(png.data(), png.size(), 1).has_value());
  EXPECT_TRUE(DecodeImage(png.data(), png.size(), 2).has_value());
  const Bytes bmp = SmallBmp();
  EXPECT_FALSE(DecodeImage(bmp.data(), bmp.size(), 2).has_value());
  EXPECT_TRUE(DecodeImage(bmp.data(), bmp.size(), 3).has_value());
}

using SdlKitImages = SdlKitTest;

// The log says which picture, why, at what level and when.
TEST_F(SdlKitImages, RefusedPicturesAnswerMinusOneWithALogLine) {
  // Some reasons are left open at the end, because what follows is the limit or the decoder's own
  // message. The PNG cut to 40 bytes keeps its whole 33-byte signature and header with a valid
  // size, so it passes the early checks and fails as damaged instead.
  const struct {
    Bytes bytes;
    const char* why;
  } cases[] = {
      {Gif(), "(not a BMP or PNG picture)"},
      {Tga(), "(not a BMP or PNG picture)"},
      {Svg(), "(not a BMP or PNG picture)"},
      {PngClaiming(100000, 100000), "(its header claims 100000 x 100000 pixels; a picture has 1 to "},
      {CutTo(SmallPng(), 40), "(damaged: "},
  };
  for (const auto& c : cases) {
    // The log keeps growing over the loop, so its length is noted first and just the text added by
    // this load is examined.
    const auto before = logTextAsUtf8().size();
    EXPECT_EQ(KitLoadImageFromMemory(c.bytes.data(), static_cast<int>(c.bytes.size())), -1);
    const std::string line = logTextAsUtf8().substr(before);
    EXPECT_NE(line.find("を読み込めませんでした " + std::string(c.why)), std::string::npos) << line;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of the prefix.
    EXPECT_EQ(line.rfind("ERROR 20", 0), 0u) << "level and time first: " << line;
    EXPECT_NE(line.find(" Kit::LoadImage - "), std::string::npos) << line;
  }
  const auto before = logTextAsUtf8().size();
  EXPECT_EQ(KitLoadImage("no-such-picture.bmp", 0), -1);
  const std::string line = logTextAsUtf8().substr(before);
  EXPECT_EQ(line.rfind("ERROR 20", 0), 0u) << line;
  EXPECT_NE(line.find("no-such-picture.bmp が見つかりません"), std::string::npos) << line;
  // The same entry point must still accept sound pictures after the refusals.
  for (const Bytes& bytes : {SmallPng(), SmallBmp()})
    EXPECT_GE(KitLoadImageFromMemory(bytes.data(), static_cast<int>(bytes.size())), 0);
}

}  // namespace
}  // namespace YMB
