#pragma once
// The replay scene's screens: a page of fifteen replay rows, the stage start
// times of the selected replay with the weapons owned at each stage, and the
// saving screen while a replay is compressed.

#include <cstddef>
#include <cstdint>

namespace YMB {
class ICtxScene;
}

namespace YMB::Replay {

struct ListingRow;

// One row's text, e.g. "001 ABCDEFGH  01'05'43  12/12/29  ARCADE  v1.04a".
int FormatListingRow(char* out, std::size_t size, const ListingRow& row);

// The current page of the listing table, then the screen captured into the
// captured-screen work graph. Drawn even on a frame that would be skipped.
void DrawListing(ICtxScene& scene);
// The stage times and weapons of a listed row (0..14), drawn once through the
// kit and captured into the second work screen.
void DrawStageTimes(ICtxScene& scene, int row);
// The saving screen, redrawn at most every 40 ms and presented at once.
void DrawSavingProgress(ICtxScene& scene, std::uint32_t startMs);

}  // namespace YMB::Replay
