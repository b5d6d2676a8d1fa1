/*
 * Shows the area map before a stage and draws the way to that stage step by step. Loading picks
 * the map from the stage number and puts the segments already travelled into the grid at once. The
 * update then runs three counters: one for the whole scene, one for the route once it has started,
 * and one from the route's end. The drawing turns grid and markers into pictures and also advances
 * the first map's fade-in, and the post-draw leaves for the main scene when the last counter is
 * full.
 */
#include "scene/map/MapScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/FrameTiming.h"
#include "app/draw/DrawPrimitives.h"
#include "app/draw/GraphicsState.h"
#include "app/draw/ScreenTransition.h"
#include "app/resources/ResourceRegistries.h"
#include "app/sound/Sound.h"
#include "app/state/GameState.h"
#include "scene/StageStartWait.h"
#include "world/events/StageEvents.h"

namespace YMB {
namespace {

constexpr int kCell = 16;
constexpr int kGridTop = 4;
constexpr int kStepFrom = 50;  // route frames before the first step
constexpr int kThunderStart = -81;

// x and y are the marker's centre in pixels: the first map's start cell {3, 21} gives 3 * 16 + 8 =
// 56 and 4 + 21 * 16 + 8 = 348. A mode of 2 blinks.
struct MarkerPlace {
  int x, y, row, mode;
};
constexpr MarkerPlace kFirstMapMarkers[] = {
    {56, 348, 0, 1}, {168, 236, 0, 1}, {296, 268, 0, 1}, {440, 124, 0, 1}, {520, 172, 1, 2}};
constexpr MarkerPlace kSecondMapMarkers[] = {{88, 332, 0, 1}, {184, 364, 0, 1}, {280, 252, 0, 1}, {344, 364, 1, 1}};
constexpr MarkerPlace kLastStageMarker = {376, 76, 1, 2};

bool WhiteFlashAt(int counter) {
  return (counter >= 471 && counter <= 475) || (counter >= 483 && counter <= 487) || (counter >= 495 && counter <= 499);
}

}  // namespace

MapScene::MapScene() : SceneBase(std::make_shared<Impl>()) {}

void MapScene::Impl::load() {
  stage_ = State().stage.number;
  mapAlpha = 1.0f;
  counter = routeCounter = endCounter = 0;
  routeStarted = routeEnded = thunderFlash = whiteFlash = false;
  Sound::StartFade(Sound::kMusicFadeKey, 0.0f, 0.05f);
  if (Draw::ScreenTransition(Draw::kNoiseOut, *this, 40) == 1) return;
  Stage::ResetPlayerState();
  System::ReleaseStageResources();
  step_.load("data/common/sound/pi.wav");
  loadPictures();
  startDelay = kStartDelay;
  if (secondMap()) {
    wave = Draw::WaveRecord{.enabled = 1, .baseAmplitude = 0, .extraAmplitude = 4, .frequency = 50.0f, .bandHeight = 1,
                            .speed = 100.0f, .firstRow = 416, .lastRow = 480, .alternate = 0, .phase = 0.0f};
  }
  if (stage_ == 10) {
    // Stage 10 alone has a lead-in: while the counter is negative the map is not drawn, and from 0
    // on it fades in from nothing.
    counter = kThunderStart;
    mapAlpha = 0.0f;
  }
  setUpRoute();
  if (secondMap()) Sound::PlayBgm("zerla_map", 0, -1.0f);
}

void MapScene::Impl::loadPictures() {
  const std::string folder = "data/common/graphic/map/";
  const std::string name = secondMap() ? "zerla" : "kolvenar";
  map_.load((folder + name + "_map.bmp").c_str());
  routeMap_.load((folder + name + "_map2.bmp").c_str());
  line_.load((folder + name + "_line.bmp").c_str());
  points_.load((folder + name + "_point.bmp").c_str());
  if (stage_ == 10) {
    thunder_.load((folder + "kolvenar_thunder.bmp").c_str());
    thunderSound_.load("data/common/sound/map_thunder.wav");
  }
}

// The way already travelled is drawn at once: every earlier stage's
// segment, then the move into this stage's.
void MapScene::Impl::setUpRoute() {
  grid.clear();
  routeIndex = 0;
  route = MapRoute::RouteOfStage(stage_);
  setUpMarkers();
  cursor = route.start;
  // The move of a closing step is taken as well, as it leads onto the marker's cell where the next
  // segment begins. Stage 12 passes two segments, 32 steps, and starts from cell {18, 16}; stages
  // 10 and 14 pass none.
  for (int segment = 0; segment < MapRoute::SegmentsBefore(stage_) && routeIndex < MapRoute::kSteps;) {
    const auto at = static_cast<std::size_t>(routeIndex++);
    cursor = MapRoute::Moved(cursor, route.directions[at]);
    if (route.tiles[at] == MapRoute::kNoTile) ++segment;
    else grid.set(cursor, route.tiles[at]);
  }
  branchCursor = cursor;
}

void MapScene::Impl::setUpMarkers() {
  markers = {};
  if (!MapRoute::HasRoute(stage_)) return;
  std::size_t k = 0;
  const auto place = [&](const MarkerPlace& at) {
    Marker& marker = markers[k++];
    marker.active = 1;
    marker.x = at.x, marker.y = at.y, marker.row = at.row, marker.mode = at.mode;
  };
  if (!secondMap()) {
    for (const MarkerPlace& at : kFirstMapMarkers) place(at);
  } else {
    for (const MarkerPlace& at : kSecondMapMarkers) place(at);
    if (stage_ == 17) place(kLastStageMarker);
    else markers[3].mode = 2;
  }
  // The end of this stage's segment blinks.
  Marker& target = markers[static_cast<std::size_t>(MapRoute::SegmentsBefore(stage_) + 1)];
  // Marker 0 is the map's start, so stage 12, with two segments before it, blinks marker 3.
  if (target.active != -1) target.mode = 2;
}

void MapScene::Impl::update(int& result) {
  result = 0;
  thunderFlash = whiteFlash = false;
  // The second map's music already began in the load; the first map's waits here until the lead-in
  // is over.
  if (counter == 1 && !secondMap()) Sound::PlayBgm("kolvenar_map", 0, -1.0f);
  if (counter > startDelay) routeStarted = true;
  if (counter < 0) {
    if (counter == -80 || counter == -50) Sound::PlayEffect(-1, thunderSound_.variable(), -1.0f);
    // The remainder of a negative number is negative or 0, so this holds for the four updates
    // after each sound: -79 to -76, as -59 % 30 is -29, and -49 to -46.
    if ((counter + 20) % 30 < -25) thunderFlash = true;
  }
  if (WhiteFlashAt(counter)) whiteFlash = true;
  stepRoute();
  for (Marker& marker : markers) {
    if (marker.active == -1 || marker.mode != 2) continue;
    const int phase = (marker.blinkCounter / 10) % 2;
    marker.column = stage_ == 17 ? 1 - phase : phase;
    ++marker.blinkCounter;
  }
  ++counter;
  if (routeStarted) ++routeCounter;
  if (routeEnded) ++endCounter;
  if (endCounter > kEndFrames - 1 && frameCounter > 0) State().shell.frameSkipFlag = 0;
}

// One step every third frame once the route has shown for 50 frames.
void MapScene::Impl::stepRoute() {
  // The first step falls on route counter 51, the next on 54.
  if (routeIndex >= MapRoute::kSteps || routeCounter <= kStepFrom || routeCounter % 3 != 0) return;
  const auto at = static_cast<std::size_t>(routeIndex);
  // Unlike in the set-up, the closing move is not taken: the line stops beside the target marker's
  // cell, and the index stays here, so no further step follows.
  if (route.tiles[at] == MapRoute::kNoTile) {
    routeEnded = true;
    return;
  }
  cursor = MapRoute::Moved(cursor, route.directions[at]);
  grid.set(cursor, route.tiles[at]);
  if (!secondMap()) {
    const MapRoute::Direction branch = route.branchDirections[at];
    // Outside its own steps the branch cursor copies the main move and draws nothing, which keeps
    // it in place for step 60.
    branchCursor = MapRoute::Moved(branchCursor, branch == MapRoute::Direction::None ? route.directions[at] : branch);
    if (route.branchTiles[at] != MapRoute::kNoTile) grid.set(branchCursor, route.branchTiles[at]);
  }
  ++routeIndex;
  Sound::PlayEffect(-1, step_.variable(), -1.0f);
}

void MapScene::Impl::drawPicture(int graph) {
  if (secondMap()) {
    Draw::WaveRect(&wave, 0, 0, graph, 0, 0, 648, 480, 0);
    return;
  }
  if (mapAlpha < 1.0f) {
    Draw::SetBlendAlpha(ALPHA_NORMAL, mapAlpha);
    // The fade goes on with each drawn picture, not with each update, and takes about 20 draws.
    mapAlpha = std::min(1.0f, mapAlpha + 0.05f);
  }
  Draw::RectGraph(0, 0, 640, 480, 0, 0, graph, 0, 0, 0);
  Draw::ResetBlend();
}

void MapScene::Impl::draw() {
  if (counter >= 0) {
    if (!routeStarted) {
      drawPicture(map_.handle());
    } else {
      // The wave keeps its phase over the route picture.
      if (secondMap()) State().stage.timeStopped = 1;
      drawPicture(routeMap_.handle());
    }
  } else if (thunderFlash) {
    Draw::RectGraph(0, 0, 640, 480, 0, 0, thunder_.handle(), 0, 0, 0);
  }
  if (whiteFlash) {
    Draw::SetBlend(255, ALPHA_REVERSE);
    Draw::StretchGraph(0, 0, 640, 480, State().graphics.whitePicture, 0, 0, 0);
    Draw::ResetBlend();
  }
  // Drawn after the flash, so the line and the markers lie over it.
  if (routeStarted) drawRoute();
  if (frameCounter == 0) Draw::ScreenTransition(Draw::kNoiseIn, *this, 40);
}

void MapScene::Impl::drawRoute() {
  for (int row = 0; row < MapRoute::kRows; ++row)
    for (int column = 0; column < MapRoute::kColumns; ++column) {
      const int tile = grid.at(column, row);
      if (tile == MapRoute::kNoTile) continue;
      // The tile picks a 16-pixel column of the line graphic: tile 5 in cell {8, 21} is copied
      // from x 80 to x 128, y 340.
      Draw::RectGraph(kCell * tile, 0, kCell * tile + kCell, kCell, kCell * column, kGridTop + kCell * row, line_.handle(), 1,
                      0, 0);
    }
  for (const Marker& marker : markers) {
    if (marker.active == -1) continue;
    const int left = marker.width * marker.column, top = marker.height * marker.row;
    Draw::RectGraph(left, top, left + marker.width, top + marker.height, marker.x - marker.width / 2,
                    marker.y - marker.height / 2, points_.handle(), 1, 0, 0);
  }
}

void MapScene::Impl::postDraw(int& result) {
  result = 0;
  // endCounter grows only after stepRoute has reached the segment's end, so this waits out
  // kEndFrames updates from there.
  if (endCounter < kEndFrames || frameCounter <= 0) return;
  Scene::SetStageStartWait(Scene::kMapWaitMs);
  State().stage.gameMode = GameMode::Ready;
  State().stage.loadState = StageLoadState::NotLoaded;
  finish(SceneId::MainScene, true, false);
  System::ReleaseStageResources();
  result = 1;
}

}  // namespace YMB
