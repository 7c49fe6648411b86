// The vehicle and the log records the tests start from: the vehicle "2004 Acme - ABC123"
// and its database, and records built as the program's writers build them.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_record.h"
#include "vehicles/database.h"
#include "vehicles/odometer_document.h"

namespace samples {

inline const std::u16string kLabel = u"2004 Acme - ABC123";
inline const std::string kLabelFile = "2004 Acme - ABC123";

// The vehicle whose label is kLabel, at an odometer reading.
inline COdometerItem Vehicle(double odometer = 0) {
    COdometerItem v;
    v.Year = 2004;
    v.Make = u"Acme";
    v.Plate = u"ABC123";
    v.Odometer = odometer;
    return v;
}

// Saves a vehicle database that holds this vehicle alone; false when it could not.
inline bool SaveVehicle(const COdometerItem& vehicle, std::vector<std::u16string> addedRepairTypes = {}) {
    COdometerDocument document;
    document.AddVehicle(std::make_unique<COdometerItem>(vehicle));
    document.AddedRepairTypes = std::move(addedRepairTypes);
    return SaveDatabase(document);
}

// Noon UTC of a day of 2005 (tests run with TZ=UTC and the en-US date picture M/d/yy).
inline std::time_t Day2005(int month, int day) {
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return 1104580800 - 86400 + static_cast<std::time_t>(kBefore[month - 1] + day) * 86400;
}

// The fill-up of 6 March 2005 at noon: 12.5 gallons at 1.99 at 45123.4, with an invoice
// and a note.
inline CLogRecord FillUp() {
    CLogRecord r;
    r.Date = Day2005(3, 6);
    r.Odometer = 45123.4;
    r.EntryType = u"Fuel";
    r.Qty = 12.5;
    r.Price = 1.99;
    r.Invoice = u"A1234";
    r.Comments = u"Highway trip";
    r.Measure = 0;
    return r;
}

// A record with every field given; zero-filled as the fuel screen writes it, or plain as
// the repair screen does.
inline std::u16string Record(std::time_t date, double odometer, std::u16string_view type, double qty, double price,
                             std::u16string_view invoice, std::u16string_view comments, int measure,
                             bool zeroFill = true) {
    CLogRecord r;
    r.Date = date;
    r.Odometer = odometer;
    r.EntryType = type;
    r.Qty = qty;
    r.Price = price;
    r.Invoice = invoice;
    r.Comments = comments;
    r.Measure = measure;
    return FormatLogRecord(r, zeroFill);
}

// A record as the fuel screen (a type starting with "Fuel": zero-filled odometer) or the
// repair screen (plain) writes it, without an invoice.
inline std::u16string Entry(std::time_t date, double odometer, std::u16string_view type, double qty = 0,
                            double price = 10, int measure = 0, std::u16string_view comments = u"") {
    return Record(date, odometer, type, qty, price, u"", comments, measure, type.starts_with(u"Fuel"));
}

}  // namespace samples
