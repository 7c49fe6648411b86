/*
 * Maps a chooser selection or a stored position onto an entry of the list.
 */
#include "app/vehicle_selection.h"

int ClampSelection(int selected, int count) {
    int position = selected;
    if (position <= 0) position = 0;
    // The upper bound is applied last, so with count 0 the 0 becomes -1; selected 7 with count 3
    // gives 2.
    if (position > count - 1) position = count - 1;
    return position;
}

int StartupSelection(int stored, int count) {
    // Stored 5 with count 3 becomes -1 here, which the clamp turns into 0.
    const int selected = stored >= 0 && stored < count ? stored : -1;
    return ClampSelection(selected, count);
}
