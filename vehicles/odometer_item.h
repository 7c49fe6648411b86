// One vehicle: its particulars, odometer, latest services, service intervals, fuel
// economy figures and notes. The order of the fields is the database's file format.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class ArchiveReader;
class ArchiveWriter;
}

class COdometerItem {
public:
    static constexpr const char* kClassName = "COdometerItem";
    static constexpr uint16_t kSchema = 1;
    static constexpr int kFieldCount = 60;

    int32_t SpareNumber = 0;
    double Year = 0;
    std::u16string Make, Model, Vin, Plate, Insurance;
    double SpareReading = 0;
    double Odometer = 0;
    double OilChangeOdometer = 0;
    double OilChangeDate = 0;
    double TuneUpOdometer = 0;
    double TireRotateOdometer = 0;
    double TransServiceOdometer = 0;
    double TransServiceDate = 0;
    double CustomOdometer[5] = {};
    double OilChangeDistance = 0;
    int32_t OilChangeDays = 0;
    double TuneUpDistance = 0;
    double TireRotateDistance = 0;
    double TransServiceDistance = 0;
    int32_t TransServiceDays = 0;
    double CustomDate[5] = {};
    // Custom reminders 1 to 5: name, distance, days and a spare carried unchanged.
    // The spare of reminder 4 alone is a double in the file.
    std::u16string CustomName[5];
    double CustomDistance[5] = {};
    int32_t CustomDays[5] = {};
    int32_t CustomSpare1 = 0, CustomSpare2 = 0, CustomSpare3 = 0;
    double CustomSpare4 = 0;
    int32_t CustomSpare5 = 0;
    double CurrentEconomy = 0;
    double AverageEconomy = 0;
    std::u16string SpareText[3];
    double SpareValue[3] = {0, 0, -1.0};
    std::u16string Notes;

    void Serialize(platform::ArchiveWriter& archive) const;
    // Reads the 60 fields; false when the archive fails (the record is then partly read).
    bool Serialize(platform::ArchiveReader& archive);

    bool operator==(const COdometerItem& other) const;
};

// Calls f(name, field) for the 60 fields in file order. The names number the repeated
// fields without a separator: "CustomOdometer1", "CustomName1", "SpareText1" ...
template <class Item, class F>
void ForEachField(Item& r, F&& f) {
    static constexpr const char* kNumbers[] = {"1", "2", "3", "4", "5"};
    auto numbered = [](const char* base, int i) { return std::string(base) + kNumbers[i]; };
    f(std::string("SpareNumber"), r.SpareNumber);
    f(std::string("Year"), r.Year);
    f(std::string("Make"), r.Make);
    f(std::string("Model"), r.Model);
    f(std::string("Vin"), r.Vin);
    f(std::string("Plate"), r.Plate);
    f(std::string("Insurance"), r.Insurance);
    f(std::string("SpareReading"), r.SpareReading);
    f(std::string("Odometer"), r.Odometer);
    f(std::string("OilChangeOdometer"), r.OilChangeOdometer);
    f(std::string("OilChangeDate"), r.OilChangeDate);
    f(std::string("TuneUpOdometer"), r.TuneUpOdometer);
    f(std::string("TireRotateOdometer"), r.TireRotateOdometer);
    f(std::string("TransServiceOdometer"), r.TransServiceOdometer);
    f(std::string("TransServiceDate"), r.TransServiceDate);
    for (int i = 0; i < 5; ++i) f(numbered("CustomOdometer", i), r.CustomOdometer[i]);
    f(std::string("OilChangeDistance"), r.OilChangeDistance);
    f(std::string("OilChangeDays"), r.OilChangeDays);
    f(std::string("TuneUpDistance"), r.TuneUpDistance);
    f(std::string("TireRotateDistance"), r.TireRotateDistance);
    f(std::string("TransServiceDistance"), r.TransServiceDistance);
    f(std::string("TransServiceDays"), r.TransServiceDays);
    for (int i = 0; i < 5; ++i) f(numbered("CustomDate", i), r.CustomDate[i]);
    for (int i = 0; i < 5; ++i) {
        f(numbered("CustomName", i), r.CustomName[i]);
        f(numbered("CustomDistance", i), r.CustomDistance[i]);
        f(numbered("CustomDays", i), r.CustomDays[i]);
        switch (i) {
            case 0: f(std::string("CustomSpare1"), r.CustomSpare1); break;
            case 1: f(std::string("CustomSpare2"), r.CustomSpare2); break;
            case 2: f(std::string("CustomSpare3"), r.CustomSpare3); break;
            case 3: f(std::string("CustomSpare4"), r.CustomSpare4); break;
            default: f(std::string("CustomSpare5"), r.CustomSpare5); break;
        }
    }
    f(std::string("CurrentEconomy"), r.CurrentEconomy);
    f(std::string("AverageEconomy"), r.AverageEconomy);
    for (int i = 0; i < 3; ++i) f(numbered("SpareText", i), r.SpareText[i]);
    for (int i = 0; i < 3; ++i) f(numbered("SpareValue", i), r.SpareValue[i]);
    f(std::string("Notes"), r.Notes);
}

// "%.0f %s - %s" of year, make and plate: the chooser's text and the base name of the
// vehicle's log file.
std::u16string VehicleLabel(const COdometerItem& item);
