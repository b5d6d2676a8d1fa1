#pragma once
// The illustrated pictures of the screens around the game: the logo, the
// attract demo's panoramas and captions, the menus' backdrops, game over and
// the weapon get (the heroine, each weapon's emblem, the names' letters).
// Drawn as scenes, never as labelled stand-ins; nothing in them is pure
// black except where a picture is meant to be transparent.

#include <cstdint>
#include <string>
#include <vector>

#include "SampleStep.h"

namespace sample {

// 640 x 480: the studio's emblem and name over a night gradient.
Picture LogoPicture();

// A menu screen's backdrop, 640 x 480: the tint's gradient with soft light
// rays and drifting petals, no words.
Picture MenuBackdrop(std::uint32_t tint, std::uint32_t light);

// The title's backdrop: the menu backdrop with no petal painted where the
// entries (the middle column from y 296) or the help line (the bottom
// strip) are drawn, and the entries' column a shade darker, so the words
// read over it.
Picture TitleBackdrop(std::uint32_t tint, std::uint32_t light);

// The replay list's and save screen's picture: the backdrop with a panel
// under the fifteen rows (x 76 to 564, y 70 to 414) and a strip along the
// bottom under the file name. Each is dark under white words and pale under
// dark ones, so the rows and the name read.
Picture ListScreen(std::uint32_t tint, std::uint32_t light, bool paleRows, bool paleFooter);

// The demo's two panoramas, 1024 x 480 (the demo pans across them): 1 a
// dawn over hills and a castle, 2 a moonlit tower over a town.
Picture DemoPanorama(int which);

// The demo's caption lines: one 48-pixel row each, on the transparent colour.
Picture CaptionLines(int width, const std::vector<std::string>& lines);

// 640 x 480: a blade planted on a dusk hill, the words at the right (the
// password panel covers the left 313 columns later).
Picture GameOverPicture(std::uint32_t sky, std::uint32_t glow);

// 640 x 480: the weapon-get room, a hall of light behind the heroine.
Picture WeaponGetBackdrop();
// 443 x 480 on the transparent colour: the heroine, large, on a halo.
Picture HeroPortrait();
// 443 x 480 on the transparent colour: weapon 1 to 10's emblem, a medallion
// with its own sign.
Picture WeaponEmblem(int weapon);
// A name sheet: 20 x 2 cells of 24 x 40, each holding the letter at that
// place of the caption (a blank leaves the cell empty).
Picture NameSheet(const std::string& firstRow, const std::string& secondRow);

}  // namespace sample
