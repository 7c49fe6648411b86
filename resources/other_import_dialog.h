// The preview of an import from another program: the file and the format found, the
// vehicle in the file, the choices the file leaves open, the first rows as they will be
// stored, the counts, a progress bar, and Import and Cancel.
#pragma once

#include "platform/ui/dialog_template.h"

namespace other_import {

inline constexpr int kDialogId = 240;

inline constexpr int kFileLabel = 1501;  // the file's name, the format and the encoding
inline constexpr int kVehicleCaption = 1502;
inline constexpr int kVehicle = 1503;  // the vehicles the file names
inline constexpr int kDistanceCaption = 1504;
inline constexpr int kDistance = 1505;  // (from the file), km, mi
inline constexpr int kVolumeCaption = 1506;
inline constexpr int kVolume = 1507;  // (from the file), litres, US gallons, imperial gallons
inline constexpr int kDecimalCaption = 1508;
inline constexpr int kDecimal = 1509;  // (from the file), dot, comma
inline constexpr int kDatesCaption = 1510;
inline constexpr int kDates = 1511;     // (from the file), day first, month first, year first
inline constexpr int kOpenNote = 1512;  // what is still to be chosen, or that all is settled
inline constexpr int kRows = 1513;      // the first records as they will be stored
inline constexpr int kCounts = 1514;
inline constexpr int kProgress = 1515;

const platform::DialogTemplate& Template();

}  // namespace other_import
