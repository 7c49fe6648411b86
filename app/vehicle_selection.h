// Which chooser position the dashboard ends up on: the correction of the selection
// handler, and what that gives at start-up with the stored position.
#pragma once

// Select vehicle's correction of the chooser's selected position (-1 for none): 0 or
// below becomes 0, beyond the last entry becomes the last entry, so an empty chooser
// gives -1. It is the only correction the dashboard makes by itself.
int ClampSelection(int selected, int count);

// The position selected at start-up from the stored "Odometer" setting: the chooser
// selects the stored position only when it names an entry, and Select vehicle then
// clamps; a stored position beyond the list (or below 0) therefore gives the first
// vehicle, and an empty list -1.
int StartupSelection(int stored, int count);
