#pragma once
// The parts of the stage world's records that the stage drawing routines read
// and advance: the drawing fields of the stage information record and the
// background layer record. The world's stage data record embeds both; the
// drawing routines reach them through Draw::StageDrawContext.
//
// Flags that scripts set and read back keep the script's integer; alphas are
// fractions 0..1.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/draw/WaveRect.h"

namespace YMB {

// One background layer (long, middle or short) as the stage load leaves it.
struct BackgroundLayer {
  int picture = -1;        // graph variable of the main picture
  int secondPicture = -1;  // the boss-phase or cross-fade alternative
  int id = 0;              // the number of the stage's background command; 0 = none
  int width = 0;           // of the main picture
  int height = 0;
  int secondWidth = 0;
  int secondHeight = 0;
  float rate = 1.0f;       // scroll rate; 0 scrolls like 1
  int mode = 0;            // the command's layer mode, one decimal digit
  bool followsScroll = false;
  int x = 0;               // position computed at stage load
  int y = 0;
  // Ids and widths of the picture entering in room transitions by the left,
  // right, up and down edges (game modes 7, 8, 9, 10).
  std::array<int, 4> incomingId{};
  std::array<int, 4> incomingWidth{};
  std::array<int, 4> incomingPicture{-1, -1, -1, -1};
  Draw::WaveRecord wave{};  // the layer's heat-haze or water wobble
};

// The long layer's extra vertical offset: A for the current room, B for the
// room being entered.
struct LongLayerOffset {
  bool inUse = false;
  int current = 0;
  int entering = 0;
};

struct BackgroundLayerRecord {
  BackgroundLayer longLayer;
  BackgroundLayer middleLayer;
  BackgroundLayer shortLayer;
  LongLayerOffset longOffset;
  int endingPicture = -1;  // the middle-long layer's picture
  // "bg071.bmp".."bg073.bmp": frames 1..3 of the animated backgrounds.
  std::array<int, 3> extraFrames{-1, -1, -1};
  // The flight scene's sky offset, moved by its director.
  int flightWrapOffset = 0;
};

// Flags of the animated chip groups present in the map, set by the map scan.
struct ChipGroupFlags {
  bool cloud = false;
  bool water = false;
  bool river = false;
  bool magma = false;
  bool belt = false;
  bool crystal = false;
  bool rain = false;
  bool puzzle = false;
};

inline constexpr int kChipGroupListSize = 100;

// What the display step leaves for one background layer's draw in this
// frame: the brightness its flicker sets on each pass (the room shown or
// left, the room entered), the special layer's position and the shifts of
// its noise rows in the order they are drawn.
struct LayerDisplay {
  std::array<std::optional<float>, 2> flickerGray{};
  int specialPosition = 0;
  std::vector<int> noiseShifts;
};

struct LightningBolt {
  int column = 0;  // cell column 0 or 1 of the bolt picture
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The drawing fields of the stage information record.
struct StageDrawFields {
  // Chips and background layers.
  std::int32_t perspectiveLines = 0;  // hides chips and backgrounds
  float perspectiveFade = 0.0f;       // advanced by the display step
  std::int32_t shortScroll = 0;       // in stage 1 it also hides the chips
  float chipAlpha = 2.0f;             // applied below 2
  std::int32_t skipOverChipSurface = 0;
  std::int32_t verticalFold = 0;
  std::int32_t specialLongLayer = 0;
  double specialPosition = 0.0;
  double specialSpeed = 0.0;
  int specialType = 0;
  float specialValue = 0.0f;
  std::int32_t specialPiece = 0;
  std::int32_t longPictureReplaced = 0;
  std::int32_t scrollY = 0;  // c_scroll_y: the layers wrap vertically
  std::int32_t keepDrawingWhileFaded = 0;
  std::int32_t flicker = 0;
  float flickerValue = 0.0f;  // advanced by the display step, layer by layer
  float crossFade = 0.0f;     // boss 11500's picture change, advanced by the display step
  // By LayerKind slot (long, middle, short, middle-long).
  std::array<LayerDisplay, 4> layerDisplay{};
  // The flicker as the middle layer left it: what the middle layer's effects show.
  float flickerAfterMiddle = 0.0f;
  float middleAlpha = 2.0f;   // applied below 1.5
  std::array<std::int32_t, 2> longMirror{};
  std::array<std::int32_t, 2> cliff{};
  std::int32_t ending = 0;    // the middle-long layer is drawn
  std::int32_t longFollowsTransition = 0;
  std::int32_t longFollowSuppressed = 0;

  // Animated chips.
  ChipGroupFlags chipGroups;
  std::array<int, kChipGroupListSize> chipGroupList{};
  int waterLevel = 0;        // c_water_level
  float bloodWater = 0.0f;

  // Map effects.
  std::int32_t cloudBand = 0;
  std::int32_t fog = 0;      // c_sd_FogF
  std::int32_t redFog = 0;
  std::int32_t depthFog = 0;
  float depthFogAlpha = 0.0f;
  std::array<std::int32_t, 2> waterTint{};  // this room, the other room
  float waterBandAlpha = 0.0f;
  std::int32_t highCloud = 0;
  float highCloudFade = 0.0f;  // advanced by the display step
  int highCloudHeight = 0;     // tracked by the display step
  int highCloudLastOffset = 0;
  float light = 0.0f;          // 1 at each lightning strike, then decaying
  LightningBolt bolt;
  std::int32_t lightning = 0;
  int fogBandMode = -1;        // 1: the fog band is drawn in the short layer
  float darkAlpha = 0.0f;
  std::int32_t rainStrip = 0;
  std::int32_t rainInFront = 0;
  std::int32_t rainDrops = 0;
  std::int32_t longDrops = 0;
  std::int32_t cornerRegion = 0;
  int dropRoom = 0;            // 0, 1 or 2
  int transitionRegion = 0;
  std::int32_t lensFlare = 0;
  int lensFlareMode = 0;       // 1 fade in, 2 fade out
  int lensFlareCounter = 0;
  int lensFlareSourceX = 0;
  std::array<std::int32_t, 4> sideBands{};
  std::array<std::int32_t, 2> risingWaves{};
  double wavePosition = 0.0;   // advanced by the drawing layer
  float risingWaveAlpha = 0.0f;
  std::int32_t hurry = 0;
  int hurryCounter = 0;
  std::int32_t timer = 0;  // a room's time limit runs (kind 6100)
  int timerValue = 0;      // its seconds left: 60 shows as 1:00
  std::int32_t scoreDisplay = 0;
  int score = 0;
  int coins = 0;  // taken in the stage; the 100th gives an extra life
  int time = 0;
  int curtainWidth = 0;
  float whiteAlpha = 0.0f;     // c_white_alpha
  float whiteFlash = 0.0f;
  float allWhiteAlpha = 0.0f;  // c_allwhite_alpha
  int stageCount = 0;          // c_stage_count
};

// Tables the stage world fills and moves; the map effects only draw them.
struct RainStrip {
  int x = 0;
  int y = 0;
};

struct RainDrop {
  float x = 0.0f;
  float y = 0.0f;
};

struct LensFlareSprite {
  int width = 0;
  int height = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  int cellColumn = 0;
  int cellRow = 0;
  int picture = -1;
};

struct HurryBlock {
  int cell = 0;
  int cleared = 0;  // non-zero: not drawn
};

inline constexpr int kHurryRows = 12;
inline constexpr int kHurryColumns = 18;

struct StageEffectTables {
  std::array<RainStrip, 40> stripsSmall{};  // row 0, 32 x 32
  std::array<RainStrip, 21> stripsLarge{};  // row 1, 32 x 64
  std::array<RainDrop, 40> drops0{};
  std::array<RainDrop, 20> drops1{};
  std::array<RainDrop, 10> drops2{};
  std::array<LensFlareSprite, 5> flares{};
  std::array<std::array<HurryBlock, kHurryColumns>, kHurryRows> hurryBlocks{};
};

// Graph variables of the pictures the stage world loads for the stage and the
// map effects draw; -1 (or 0 for the ones nothing loads) draws nothing.
struct StagePictures {
  int chipSheet = -1;        // "mapchip/mapchip%03d.bmp"
  // The animated chip groups, by group: clouds, water, river, magma, belts,
  // crystals, rain, puzzle blocks; and the alternative and blood water.
  int cloudChips = -1;
  int waterChips = -1;
  int riverChips = -1;
  int magmaChips = -1;
  int beltChips = -1;
  int crystalChips = -1;
  int rainChips = -1;
  int puzzleChips = -1;
  int waterAlternative = -1;  // enemy type 510's water
  int waterBlood = -1;
  int highCloud = -1;    // "effect/high_clowd.bmp"
  int fog = -1;          // "effect/fog.bmp"
  int fogRed = -1;       // "effect/fog_red.bmp"
  int hurryBlock = -1;   // "effect/hurry_block.bmp"
  int hurryText = -1;    // "effect/hurry_text.bmp"
  int rainStrip = -1;    // "effect/rain.bmp" or "shot/weapon07.bmp"
  int rainDrop = -1;     // "effect/rain_blood.bmp"
  int perspective = -1;  // "bg/bg_kolve_1.bmp"
  int score = -1;        // "system/score.bmp", "score_g.bmp" for player kind 1
  int cliff = -1;        // loaded by the ending scenes
  int shortEffect = -1;  // loaded by the background commands
  int subtitle = -1;     // the stage subtitle, loaded by the ready mode
  // The final boss's special background: picture, over picture, noise, delete.
  int special = -1;
  int specialOver = -1;
  int specialNoise = -1;
  int specialDelete = -1;
  // Pictures nothing loads: they stay 0 and the kit draws nothing for them.
  int cloudBand = 0;
  int lightningBolt = 0;
  int waterBand = 0;
  int risingWave = 0;
  std::array<int, 2> fogBands{};
  int sideBand = 0;
  int timerFrame = 0;
  int timerDigits = 0;
};

}  // namespace YMB
