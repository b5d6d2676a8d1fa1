#pragma once
// Re-creating every picture after the kit dropped its textures (a change
// between window and full screen), and the player sheet's colour variant.

namespace YMB::Draw {

// Reloads every registered picture from its stored path (the old handles are
// gone with the kit's textures, so they are not deleted; a failure leaves -1
// without a log line), then makes the work screens, fonts and player sheet
// buffer anew and refreshes the sheet.
void RecreateGraphics();

// The colour variant 0..9 of the player's sheet: for player kind 1 the form of
// the living final boss (kind 12600), else the selected weapon capped at 9.
int PlayerSheetVariant();
// Writes that variant into the player sheet buffer.
void RefreshPlayerSheet();

}  // namespace YMB::Draw
