#pragma once
// The pictures of the story scenes, drawn as what they show at the sizes and
// in the cells the scenes cut them by. Where a scene wraps a picture as it
// scrolls, everything running across it tiles at its width. Pure black is
// the kit's transparent colour.

#include <cstdint>

#include "SampleStep.h"

namespace sample {

// ---- The game's opening (OpeningPictures.cpp) ------------------------------
// The river by night, fixed behind the opening scene and scrolled by the
// opening stage: sky, moon, far hills, a wooden deck at y 305 (where the
// stage's view, 16 pixels lower, shows the player's feet) and the river.
Picture BridgeFar();
// The far bank between the sky and the bridge: roofs, a tower and trees on
// the transparent colour, their feet hidden behind the bridge's parapet.
Picture BridgeBank();
// The stone bridge the opening's walk crosses, a screen wide: a parapet
// behind the walkway, lamps, the walkway's edge at y 321 (the feet of the
// scene's figures) and two arches over the river.
Picture BridgeSpan();
// The hall the opening fades into, opaque and a screen wide: walls, windows
// on the night, columns, banners and torches over a floor at y 401.
Picture MoonlitHall();
// The prologue: a figure on a rise at dawn looking out towards the castle,
// with a line of the story. `gunner`: the first kind's own picture, with
// its figure; the other two kinds share one, which shows both of them.
Picture ProloguePicture(bool gunner);
// The second character's short opening: the far picture (a red night over
// spires) and its floor at y 401 (a ruined court).
Picture RuinedCourtFar();
Picture RuinedCourtFloor();

// ---- The group's and the final part's openings (GroupOpeningPictures.cpp) -
// The terrace both openings stand on, a screen wide: a balustrade behind a
// floor at y 401; `basalt` gives the first two characters' darker one.
Picture TerraceFloor(bool basalt);
// The group's fortress at dusk, a screen wide (`fixed`: the first two
// characters' picture, which does not scroll, under a stormier sky), and
// the crags between it and the terrace on the transparent colour.
Picture FortressFar(bool fixed);
Picture FortressCrags(bool fixed);
// The final part's opening: the sea under a dark sky with the last fortress
// afloat far off, and drifting clouds and rocks nearer.
Picture OpenSeaFar();
Picture DriftingRocks();
// A ship of the final boss's, four frames of 96 x 96 as its lights turn.
Picture FinalShip();
// The vision's rising shot: a 128 x 256 column of light.
Picture RisingShot();

// ---- On the way (JourneyPictures.cpp) --------------------------------------
// The thunder that strikes before the first map: the land under a storm.
Picture ThunderOverLand();
// The sky the flight crosses, a screen wide and wrapping: evening over a sea
// of clouds.
Picture FlightSky();
// The battle draw: two blades crossed over a dusk sky and the word; `tint`
// for each edition.
Picture BattleDraw(std::uint32_t tint);
// The warning the logo turns in, 320 x 48: a striped sign with its word.
Picture CautionSign();

// ---- The second epilogue (EpiloguePictures.cpp) ---------------------------
// A clear morning after the storm, a screen wide: the far sky, clouds and
// hills, wrapping as the walk scrolls it.
Picture MorningFar();
// Nearer hills and firs on the transparent colour.
Picture MorningHills();
// The hilltop path the walk follows: its grass at y 271 (the figures' feet),
// the earth below dark enough for the closing lines to read over it.
Picture MorningPath();
// Where the walk ends: the path from the right running out to a cliff's edge,
// the valley far below on the left; the sky is left clear, so the walk's own
// sky and hills go on behind it. `secondView` gives the third character's
// cliff, warmer, with a taller crag.
Picture CliffEdge(bool secondView);
// The same land as an old picture, in sepia.
Picture SepiaLand();

// ---- The ending and the end (EndingPictures.cpp) ---------------------------
// The stage the bosses parade on, over the boss presentations' pictures that
// cross-fade behind it: a drape along the top, the stage's floor from
// y 276 (the bosses' feet) down, and the transparent colour between.
Picture ParadeStage();
// The painting of stage `stage`'s boss (2 to 13) that slides in beside it:
// the boss in its stage's place, on a soft oval in the part the scene shows
// (from the left edge for odd stages, which stop at the right; from column
// 150 for even ones, which stop at the left), 512 x 512 or, for stages 2
// and 12, 640 x 512.
Picture BossPainting(int stage);
// The staff roll's heading plate, 320 x 64: its word in the first 256
// columns, which the first ending cuts.
Picture StaffPlate(std::uint32_t metal);
// The end screen under the total time, with player kind `kind`'s figure;
// the time is drawn on a pale banner where the screen writes it for the
// kind (at 150, 102 for kind 0, 320, 237 for kind 1, 500, 92 for kind 2).
Picture EndPicture(int kind);
// A stage's place as a 640 x 480 painting (its far picture with the near one
// over it), for the second character's ending.
Picture PlacePainting(int stage);

}  // namespace sample
