// The real kit's 2D drawing, read back from the draw target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <vector>

#include "platform/sdl/SdlKitFixture.h"
#include "platform/sdl/graphics/BmpFile.h"

namespace YMB {
namespace {

class SdlKitDraw : public SdlKitTest {
 protected:
  // Writes a picture as a BMP file in the test's folder and loads it.
  int loadPicture(const char* name, int width, int height, const std::vector<std::uint32_t>& pixels) {
    // This has to be EXPECT: the ASSERT macros return without a value and compile only in
    // functions that return void. If writing fails, the load still runs and its handle is
    // returned.
    EXPECT_TRUE(WriteBmp24((folder() / name).string(), width, height, pixels));
    return KitLoadImage(name, 0);
  }
  int loadFlat(const char* name, std::uint32_t color) {
    // The 16 pixels fill a 4x4 picture, so one drawn at (10, 10) covers 10 to 13 on both axes.
    return loadPicture(name, 4, 4, std::vector<std::uint32_t>(16, color));
  }
  // Four 10x10 quadrants: red, green over blue, white.
  int loadQuadrants() {
    std::vector<std::uint32_t> pixels(400);
    // Rows run top to bottom with 20 pixels each. For x = 15, y = 5 the index is 5 * 20 + 15 =
    // 115, which lies in the green quadrant.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) pixels[y * 20 + x] = y < 10 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kWhite);
    return loadPicture("quadrants.bmp", 20, 20, pixels);
  }
  // The result is signed and wider than a colour so that -1, the answer for a point outside the
  // target, stays distinct from every 24-bit colour.
  std::int64_t pixel(int x, int y) { return kit_.readPixel(x, y); }
};

// Compares channel by channel and allows a difference of 2 for rounding in the blending. The sign
// is checked first because -1 cast to 32 bits has the low bytes FF FF FF and would pass for white.
// The ASSERT leaves just this helper, so the calling test goes on to its next check.
void ExpectNear(std::int64_t actual, std::uint32_t expected, const std::string& what) {
  ASSERT_GE(actual, 0) << what;
  const auto value = static_cast<std::uint32_t>(actual);
  for (int shift : {16, 8, 0}) {
    const int got = static_cast<int>((value >> shift) & 0xFF);
    const int want = static_cast<int>((expected >> shift) & 0xFF);
    EXPECT_LE(std::abs(got - want), 2) << what << std::hex << ": got 0x" << value << ", want 0x" << expected;
  }
}

// Each row can be worked out by hand from the orange picture and the background. Normal at 128
// gives red 200 * 128/255 + 100 * 127/255 = 150 (0x96). Full add gives 100 + 200, held at 255;
// full subtract gives 100 - 200, held at 0. Multiply gives 100 * 200/255 = 78 (0x4E), and reverse
// with white gives 255 - 100 = 155 (0x9B).
TEST_F(SdlKitDraw, BlendModesAndBrightnessGiveTheExpectedPixels) {
  const int orange = loadFlat("orange.bmp", 0xC86432);  // 200, 100, 50
  const int white = loadFlat("white.bmp", kWhite);
  ASSERT_GE(orange, 0);
  ASSERT_GE(white, 0);
  const std::uint32_t background = 0x6496C8;  // 100, 150, 200
  const struct {
    int mode, parameter, red, green, blue, graph;
    std::uint32_t expected;
    const char* what;
  } cases[] = {
      {ALPHA_NONE, 255, 255, 255, 255, orange, 0xC86432, "none"},
      {ALPHA_NONE, 64, 255, 255, 255, orange, 0xC86432, "none ignores its parameter"},
      {ALPHA_NORMAL, 255, 255, 255, 255, orange, 0xC86432, "normal, opaque"},
      {ALPHA_NORMAL, 128, 255, 255, 255, orange, 0x967D7D, "normal, half"},
      {ALPHA_NORMAL, 0, 255, 255, 255, orange, background, "normal, invisible"},
      {ALPHA_ADD, 255, 255, 255, 255, orange, 0xFFFAFA, "add, full (saturates)"},
      {ALPHA_ADD, 128, 255, 255, 255, orange, 0xC8C8E1, "add, half"},
      {ALPHA_DELETE, 255, 255, 255, 255, orange, 0x003296, "subtract, full (floors at 0)"},
      {ALPHA_DELETE, 128, 255, 255, 255, orange, 0x0064AF, "subtract, half"},
      {ALPHA_MUL, 255, 255, 255, 255, orange, 0x4E3B27, "multiply"},
      {ALPHA_REVERSE, 255, 255, 255, 255, white, 0x9B6937, "reverse with white inverts"},
      {ALPHA_NONE, 255, 128, 255, 0, orange, 0x646400, "brightness scales each channel"},
      {ALPHA_ADD, 255, 0, 0, 0, orange, background, "add at brightness 0 adds nothing"},
      {ALPHA_NORMAL, 128, 128, 128, 128, white, 0x728BA4, "normal, half, half bright"},
  };
  for (const auto& c : cases) {
    // Mode and brightness stay set from one draw to the next, so both go back to neutral before
    // the background is painted. Otherwise the previous row's settings would tint or blend the box
    // and spoil this row's starting colour.
    KitSetBlendMode(ALPHA_NONE, 255);
    KitSetBright(255, 255, 255);
    KitDrawBox(0, 0, 640, 480, background, 1);
    KitSetBlendMode(c.mode, c.parameter);
    KitSetBright(c.red, c.green, c.blue);
    EXPECT_EQ(KitDrawImage(10, 10, c.graph, 0), 0);
    // The picture ends at 13, so (11, 11) lies inside it, while (20, 20) must still show the bare
    // background.
    ExpectNear(pixel(11, 11), c.expected, c.what);
    ExpectNear(pixel(20, 20), background, std::string(c.what) + " (outside)");
  }
  // Modes the kit does not draw are refused with -1, whether they have a name or are just a number
  // out of range.
  EXPECT_EQ(KitSetBlendMode(ALPHA_DELETE_ADD, 255), -1);
  EXPECT_EQ(KitSetBlendMode(77, 255), -1);
}

TEST_F(SdlKitDraw, TransparencySkipsPureBlackOnlyWhenAsked) {
  std::vector<std::uint32_t> pixels(16);
  // The columns are black, black, nearly black and red, the same in every row, so the x read back
  // picks the case.
  for (int i = 0; i < 16; ++i) pixels[i] = (i % 4) < 2 ? 0x000000 : ((i % 4) == 2 ? 0x010000 : kRed);
  const int graph = loadPicture("keyed.bmp", 4, 4, pixels);
  // Blue lies underneath because on the cleared black screen a skipped black pixel would look the
  // same as a drawn one.
  KitDrawBox(0, 0, 100, 100, kBlue, 1);
  KitDrawImage(0, 0, graph, 1);
  KitDrawImage(10, 0, graph, 0);
  ExpectNear(pixel(0, 1), kBlue, "black skipped");
  ExpectNear(pixel(2, 1), 0x010000, "nearly black drawn");
  ExpectNear(pixel(3, 1), kRed, "colour drawn");
  ExpectNear(pixel(10, 1), 0x000000, "black drawn when not transparent");
}

TEST_F(SdlKitDraw, DrawAreaClipsEveryDrawAndClearIsWhole) {
  // The right and bottom edges are exclusive: the area 10 to 20 lets pixels 10 to 19 through,
  // which is why 19 is white and 20 stays black.
  KitSetDrawArea(10, 10, 20, 20);
  KitDrawBox(0, 0, 640, 480, kWhite, 1);
  ExpectNear(pixel(10, 10), kWhite, "inside, first");
  ExpectNear(pixel(19, 19), kWhite, "inside, last");
  ExpectNear(pixel(9, 15), 0, "left");
  ExpectNear(pixel(20, 15), 0, "right");
  ExpectNear(pixel(15, 20), 0, "below");
  KitSetDrawArea(-50, -50, 5000, 5000);  // clamped to the screen
  KitDrawBox(600, 400, 700, 500, kGreen, 1);
  ExpectNear(pixel(639, 479), kGreen, "clamped area");
  // Left equals right here, so the area has no width. The point read below was never painted by
  // the earlier boxes, so red there could come from this draw alone.
  KitSetDrawArea(30, 30, 30, 40);  // empty: nothing drawn
  KitDrawBox(0, 0, 640, 480, kRed, 1);
  ExpectNear(pixel(30, 35), 0, "empty area");
  // The empty area is still set at this point, yet the whole screen must turn black, both where
  // white was and in the far corner.
  KitClearScreen();
  ExpectNear(pixel(15, 15), 0, "cleared");
  ExpectNear(pixel(639, 479), 0, "cleared outside the area");
}

TEST_F(SdlKitDraw, FlipsFromFlagsAndExchangedEdges) {
  // The copies are drawn well apart, so each check reads a single one. Points 5 pixels into a
  // quadrant stay away from the seams between colours.
  const int graph = loadQuadrants();
  KitDrawImagePart(0, 0, 0, 0, 20, 20, graph, 0, 0);
  ExpectNear(pixel(5, 5), kRed, "plain top left");
  KitDrawImagePart(100, 0, 0, 0, 20, 20, graph, 0, 1);
  ExpectNear(pixel(105, 5), kGreen, "mirrored top left");
  ExpectNear(pixel(115, 15), kBlue, "mirrored bottom right");
  // The destination's top (20) is below its bottom (0), which turns the picture over: the source's
  // bottom left, blue, lands at the top left.
  KitDrawImagePartStretched(200, 20, 220, 0, 0, 0, 20, 20, graph, 0);
  ExpectNear(pixel(205, 5), kBlue, "upside down top left");
  // Both pairs of edges are exchanged, which equals half a turn, so white from the bottom right
  // comes to the top left.
  KitDrawImagePartStretched(320, 20, 300, 0, 0, 0, 20, 20, graph, 0);
  ExpectNear(pixel(305, 5), kWhite, "turned half round, top left");
  // At double size each quadrant is 20 pixels wide. The point (425, 5) is 25 pixels in, about
  // source column 12, and so green.
  KitDrawImageStretched(400, 0, 440, 40, graph, 0);
  ExpectNear(pixel(425, 5), kGreen, "stretched twice, top right");
  ExpectNear(pixel(415, 35), kBlue, "stretched twice, bottom left");
  // The source starts at (10, 10), so just the white quadrant is drawn, and it lands at the
  // destination without the source offset.
  KitDrawImagePart(0, 100, 10, 10, 10, 10, graph, 0, 0);
  ExpectNear(pixel(5, 105), kWhite, "part");
}

TEST_F(SdlKitDraw, RotationTurnsClockwiseAboutTheCentre) {
  const int graph = loadQuadrants();
  // The first two numbers are where the picture's centre goes, not its corner: 20 pixels about
  // (50, 50) cover 40 to 60. The angle is in radians, and the samples sit 5 pixels from the
  // centre, one in each quadrant checked.
  KitDrawImagePartRotated(50.0, 50.0, 0, 0, 20, 20, 1.0, std::numbers::pi / 2, graph, 0, 0);
  ExpectNear(pixel(45, 45), kBlue, "quarter turn: bottom left comes to the top left");
  ExpectNear(pixel(55, 45), kRed, "quarter turn: top left comes to the top right");
  ExpectNear(pixel(55, 55), kGreen, "quarter turn: top right comes to the bottom right");
  KitDrawImagePartRotated(150.0, 50.0, 0, 0, 20, 20, 2.0, 0.0, graph, 0, 1);
  ExpectNear(pixel(135, 35), kGreen, "scaled twice and mirrored");
  // At scale 2 the picture covers 130 to 170 across and 30 to 70 down. Unscaled it would begin at
  // (140, 40), so this point is reached through the scaling alone.
  ExpectNear(pixel(131, 31), kGreen, "scaled reaches further");
}

TEST_F(SdlKitDraw, TextureFilterAndAddressModesShapeSampling) {
  const int pair = loadPicture("pair.bmp", 2, 1, {kRed, kBlue});
  // Two source pixels over 200 make each 100 wide, so the colour changes exactly between x = 99
  // and x = 100.
  KitDrawImageStretched(0, 0, 200, 10, pair, 0);  // nearest: two sharp halves
  ExpectNear(pixel(99, 5), kRed, "nearest, left half");
  ExpectNear(pixel(100, 5), kBlue, "nearest, right half");
  KitSetTextureFilter(1);
  KitDrawImageStretched(0, 20, 200, 30, pair, 0);
  // The two source pixels have their centres at x = 50 and x = 150. The middle lies halfway
  // between them, so each colour gives about half of 255.
  ExpectNear(pixel(100, 25), 0x7F0080, "bilinear blends the middle");
  // The filter stays set until changed. The checks that follow expect pure colours, so it returns
  // to nearest first.
  KitSetTextureFilter(0);
  // A source wider than the picture: wrapped, mirrored or clamped at its edge.
  KitSetTextureAddressMode(1, 1, -1);
  KitDrawImagePart(0, 40, 0, 0, 4, 1, pair, 0, 0);
  // The four columns read red, blue, red, blue when wrapped. Mirroring gives red, blue, blue, red
  // and clamping gives red, blue, blue, blue, so column 2 tells wrapping from the other two.
  ExpectNear(pixel(2, 40), kRed, "wrap repeats");
  KitSetTextureAddressMode(2, 2, -1);
  KitDrawImagePart(0, 50, 0, 0, 4, 1, pair, 0, 0);
  ExpectNear(pixel(2, 50), kBlue, "mirror reflects");
  KitSetTextureAddressMode(3, 3, -1);
  KitDrawImagePart(0, 60, 0, 0, 4, 1, pair, 0, 0);
  // At column 3 a mirrored picture would be back at red, while the clamped one stays blue.
  ExpectNear(pixel(3, 60), kBlue, "clamp repeats the edge");
}

TEST_F(SdlKitDraw, DrawTargetsCaptureAndReload) {
  const int screen = KitMakeScreenImage(64, 32, 0);
  ASSERT_GE(screen, 0);
  int width = 0, height = 0;
  EXPECT_EQ(KitGetImageSize(screen, &width, &height), 0);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 32);
  EXPECT_EQ(KitSetDrawTarget(screen), 0);
  KitDrawBox(0, 0, 32, 32, kRed, 1);
  // The box covers columns 0 to 31 of the 64, so this corner is untouched. The -1 below shows that
  // the bounds are the target's own, since x = 64 would be valid on the 640 pixel back buffer.
  EXPECT_EQ(kit_.readPixel(63, 31), 0);  // reads the target itself
  EXPECT_EQ(kit_.readPixel(64, 0), -1);
  EXPECT_EQ(KitSetDrawTarget(KIT_BACK_BUFFER), 0);
  KitDrawImage(100, 100, screen, 0);
  ExpectNear(pixel(100, 100), kRed, "target drawn");
  ExpectNear(pixel(140, 110), 0, "rest of the target");
  ExpectNear(pixel(99, 99), 0, "outside");
  EXPECT_EQ(KitSetDrawTarget(12345), -1);

  const int captured = KitMakeScreenImage(640, 480, 0);
  KitCaptureScreen(0, 0, 640, 480, captured);
  // The red square on the screen also covered (110, 100). Clearing it means the red read there
  // afterwards can come only from the captured copy, whose source pixel is (100, 100).
  KitClearScreen();
  KitDrawImage(10, 0, captured, 0);
  ExpectNear(pixel(110, 100), kRed, "captured screen drawn shifted");

  // Reloading from memory keeps the handle, takes the new size and may mirror.
  std::vector<std::uint32_t> pixels = {kRed, kGreen};
  ASSERT_TRUE(WriteBmp24((folder() / "pair.bmp").string(), 2, 1, pixels));
  std::ifstream in(folder() / "pair.bmp", std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last argument mirrors, so the row red, green is stored as green, red. The handle belonged
  // to a draw target and now has to behave as a plain picture 2 pixels wide.
  EXPECT_EQ(KitReloadImageFromMemory(bytes.data(), static_cast<int>(bytes.size()), screen, nullptr, 0, 1), 0);
  EXPECT_EQ(KitGetImageSize(screen, &width, &height), 0);
  EXPECT_EQ(width, 2);
  KitDrawImage(0, 200, screen, 0);
  ExpectNear(pixel(0, 200), kGreen, "mirrored reload");
  EXPECT_EQ(KitDeleteImage(screen), 0);
  // A deleted handle stays dead: deleting it again and drawing with it both answer -1.
  EXPECT_EQ(KitDeleteImage(screen), -1);
  EXPECT_EQ(KitDrawImage(0, 0, screen, 0), -1);
}

TEST_F(SdlKitDraw, DeletingTheDrawTargetFallsBackToTheBackBuffer) {
  const int screen = KitMakeScreenImage(16, 16, 0);
  KitSetDrawTarget(screen);
  KitDeleteImage(screen);
  // The deleted target was 16x16, so white at (600, 400) shows that the draw reached the full back
  // buffer.
  KitDrawBox(0, 0, 640, 480, kWhite, 1);
  ExpectNear(pixel(600, 400), kWhite, "back buffer");
}

// Every read comes at the end, because readPixel sends the waiting draws. A read in between would
// empty the queue and hide a draw lost when an image, a text or a capture interrupts it.
TEST_F(SdlKitDraw, WaitingDrawsSurviveNewImagesTargetsAndText) {
  const int graph = loadQuadrants();
  KitDrawImage(0, 0, graph, 0);
  const int screen = KitMakeScreenImage(32, 32, 0);  // makes a framebuffer while draws wait
  KitDrawImage(40, 0, graph, 0);
  KitDrawText(0, 100, "text", 0xFFFFFF);  // renders a new texture while draws wait
  KitDrawImage(80, 0, graph, 0);
  KitCaptureScreen(0, 0, 32, 32, screen);
  KitDrawImage(120, 0, screen, 0);
  ExpectNear(pixel(5, 5), kRed, "first");
  ExpectNear(pixel(45, 5), kRed, "after a new screen image");
  ExpectNear(pixel(85, 5), kRed, "after new text");
  // The capture must include the first draw, which may still be waiting. The point is (15, 15) in
  // the captured corner, inside the white quadrant.
  ExpectNear(pixel(135, 15), kWhite, "the captured corner");
}

TEST_F(SdlKitDraw, DrawsSharingTextureAndBlendModeGoToTheGpuTogether) {
  const int first = loadQuadrants();
  const int second = loadFlat("flat.bmp", kGreen);
  KitFlip();
  // Gives the number of batches one piece of drawing costs. The read must come before the second
  // count, because the last batch would otherwise still be waiting and go uncounted.
  auto batchesOf = [this](auto draw) {
    const std::uint64_t before = kit_.batchCount();
    draw();
    kit_.readPixel(0, 0);  // sends what waits
    return kit_.batchCount() - before;
  };
  // Position, flip, brightness and source stay out of the batch's key, so 500 draws that differ in
  // those alone make a single batch.
  EXPECT_EQ(batchesOf([&] {
              for (int i = 0; i < 500; ++i) {
                KitSetBright(i % 256, 255, 255);  // brightness travels with the vertices
                KitDrawImagePart(i, i % 400, 0, 0, 20, 20, first, 1, i & 1);
              }
            }),
            1u);
  // Draw order has to be kept, so pictures that alternate cannot be gathered by texture: each of
  // the ten draws changes the texture and starts a new batch.
  EXPECT_EQ(batchesOf([&] {
              for (int i = 0; i < 10; ++i) KitDrawImage(i * 30, 0, i % 2 == 0 ? first : second, 0);
            }),
            10u);
  // One texture throughout, but the mode changes at every draw, which splits the batch just as a
  // change of texture does.
  EXPECT_EQ(batchesOf([&] {
              for (int i = 0; i < 10; ++i) {
                KitSetBlendMode(i % 2 == 0 ? ALPHA_ADD : ALPHA_NORMAL, 200);
                KitDrawImage(i * 30, 0, first, 0);
              }
            }),
            10u);
  EXPECT_EQ(batchesOf([&] {
              KitSetBlendMode(ALPHA_ADD, 100);
              for (int i = 0; i < 10; ++i) {
                KitSetBlendMode(ALPHA_ADD, 100 + i);  // the parameter travels with the vertices too
                KitDrawImage(i * 30, 0, first, 0);
              }
            }),
            1u);
}

TEST_F(SdlKitDraw, BoxOutlinesAndLines) {
  // With the last argument 0 the box is an outline one pixel thick. Its far edges are exclusive,
  // so the right and bottom sides lie on 19, not on 20.
  KitDrawBox(10, 10, 20, 20, kWhite, 0);
  ExpectNear(pixel(10, 10), kWhite, "outline corner");
  ExpectNear(pixel(19, 15), kWhite, "outline right edge");
  ExpectNear(pixel(15, 19), kWhite, "outline bottom edge");
  ExpectNear(pixel(15, 15), 0, "outline inside");
  ExpectNear(pixel(20, 15), 0, "outline outside");
  KitDrawLine(0, 50, 100, 50, kGreen);
  // Lines are one pixel thick; the neighbours read here catch one that is thicker or shifted.
  ExpectNear(pixel(50, 50), kGreen, "horizontal line");
  ExpectNear(pixel(50, 51), 0, "below the line");
  KitDrawLine(200, 0, 200, 100, kRed);
  ExpectNear(pixel(200, 60), kRed, "vertical line");
  ExpectNear(pixel(201, 60), 0, "beside the line");
}

TEST_F(SdlKitDraw, SavedScreenIsA640By480Bmp) {
  KitDrawBox(0, 0, 640, 480, 0x102030, 1);
  // Marks the bottom left corner, whose pixels come first in the file. With the plain background
  // beside it, the bytes show row order and channel order at once.
  KitDrawBox(0, 470, 10, 480, kRed, 1);
  ASSERT_EQ(KitSaveDrawScreen(0, 0, 640, 480, "shot.bmp"), 0);
  std::ifstream in(folder() / "shot.bmp", std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The headers take 14 + 40 bytes. A row is 640 * 3 = 1920 bytes, a multiple of 4, so no padding
  // is added and the size comes to exactly 921654.
  ASSERT_EQ(bytes.size(), 54u + 640u * 480u * 3u);
  // BMP numbers are little-endian and may sit at odd offsets, so they are put together byte by
  // byte instead of being read through a pointer.
  auto u32 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(u32(2), bytes.size());
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(18), 640u);
  EXPECT_EQ(u32(22), 480u);
  EXPECT_EQ(bytes[28], 24);
  // Rows are stored bottom first, pixels as blue, green, red.
  EXPECT_EQ(bytes[54], 0x00);
  EXPECT_EQ(bytes[56], 0xFF);
  // Column 20 of the bottom row lies past the ten red pixels, so its first byte is the blue part
  // of the background 0x102030.
  EXPECT_EQ(bytes[54 + 3 * 20], 0x30);
  const int again = KitLoadImage("shot.bmp", 0);
  int width = 0, height = 0;
  KitGetImageSize(again, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  // The area is wider than the 640 pixel screen, so the save is refused and not cut to fit.
  EXPECT_EQ(KitSaveDrawScreen(0, 0, 700, 480, "too_wide.bmp"), -1);
}

TEST_F(SdlKitDraw, MissingOrCorruptImagesAnswerMinusOneAndLog) {
  EXPECT_EQ(KitLoadImage("no/such/picture.bmp", 0), -1);
  {
    // The inner block closes the stream, which puts the bytes on disk before the kit opens the
    // file.
    std::ofstream junk(folder() / "junk.bmp", std::ios::binary);
    junk << "BM this is not a picture";
  }
  EXPECT_EQ(KitLoadImage("junk.bmp", 0), -1);
  {
    std::ofstream truncated(folder() / "cut.png", std::ios::binary);
    truncated << "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
  }
  EXPECT_EQ(KitLoadImage("cut.png", 0), -1);
  const char garbage[] = "garbage";
  EXPECT_EQ(KitLoadImageFromMemory(garbage, sizeof garbage), -1);
  EXPECT_EQ(KitLoadImageFromMemory(nullptr, 10), -1);
  EXPECT_EQ(KitReloadImageFromMemory(garbage, sizeof garbage, 999, nullptr, 0, 0), -1);
  // The 7 is a marker: a failed size query must leave the caller's variables as they were.
  int width = 7;
  EXPECT_EQ(KitGetImageSize(-1, &width, &width), -1);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(KitDrawImage(0, 0, -1, 1), -1);
  EXPECT_EQ(KitDrawImagePartRotated(0, 0, 0, 0, 4, 4, 1.0, 0.5, -1, 1, 0), -1);
  EXPECT_EQ(KitMakeScreenImage(0, 10, 0), -1);
  // The log is read while the kit is still running, so its messages must reach the file without
  // waiting for KitEnd.
  const std::string log = logText();
  EXPECT_NE(log.find("no/such/picture.bmp"), std::string::npos);
  EXPECT_NE(log.find("junk.bmp"), std::string::npos);
  EXPECT_NE(log.find("cut.png"), std::string::npos);
}

TEST_F(SdlKitDraw, FlipShowsTheScreenAndKeepsTheBackBuffer) {
  KitDrawBox(0, 0, 10, 10, kWhite, 1);
  EXPECT_EQ(KitFlip(), 0);
  // OpenGL leaves the back buffer undefined after a swap, yet the game may go on drawing over its
  // last picture, so the kit has to preserve it across the flip.
  ExpectNear(pixel(5, 5), kWhite, "kept after the flip");
  KitSetWindowScale(1.5, -1.0);
  KitSetWindowResizable(1, 1);
  // Flipping must still succeed once the window's size no longer matches the 640x480 picture.
  EXPECT_EQ(KitFlip(), 0);
}

}  // namespace
}  // namespace YMB
