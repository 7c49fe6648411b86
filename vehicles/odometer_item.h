// One vehicle: its particulars, odometer, latest services, service intervals, fuel
// economy figures and notes. The order of the fields is the database's file format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class ArchiveReader;
class ArchiveWriter;
}  // namespace platform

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
    using Names = const char* const[5];
    static constexpr Names kCustomOdometer = {"CustomOdometer1", "CustomOdometer2", "CustomOdometer3",
                                              "CustomOdometer4", "CustomOdometer5"};
    static constexpr Names kCustomDate = {"CustomDate1", "CustomDate2", "CustomDate3", "CustomDate4", "CustomDate5"};
    static constexpr Names kCustomName = {"CustomName1", "CustomName2", "CustomName3", "CustomName4", "CustomName5"};
    static constexpr Names kCustomDistance = {"CustomDistance1", "CustomDistance2", "CustomDistance3",
                                              "CustomDistance4", "CustomDistance5"};
    static constexpr Names kCustomDays = {"CustomDays1", "CustomDays2", "CustomDays3", "CustomDays4", "CustomDays5"};
    static constexpr Names kSpareText = {"SpareText1", "SpareText2", "SpareText3"};
    static constexpr Names kSpareValue = {"SpareValue1", "SpareValue2", "SpareValue3"};
    f(std::string_view("SpareNumber"), r.SpareNumber);
    f(std::string_view("Year"), r.Year);
    f(std::string_view("Make"), r.Make);
    f(std::string_view("Model"), r.Model);
    f(std::string_view("Vin"), r.Vin);
    f(std::string_view("Plate"), r.Plate);
    f(std::string_view("Insurance"), r.Insurance);
    f(std::string_view("SpareReading"), r.SpareReading);
    f(std::string_view("Odometer"), r.Odometer);
    f(std::string_view("OilChangeOdometer"), r.OilChangeOdometer);
    f(std::string_view("OilChangeDate"), r.OilChangeDate);
    f(std::string_view("TuneUpOdometer"), r.TuneUpOdometer);
    f(std::string_view("TireRotateOdometer"), r.TireRotateOdometer);
    f(std::string_view("TransServiceOdometer"), r.TransServiceOdometer);
    f(std::string_view("TransServiceDate"), r.TransServiceDate);
    for (int i = 0; i < 5; ++i) f(std::string_view(kCustomOdometer[i]), r.CustomOdometer[i]);
    f(std::string_view("OilChangeDistance"), r.OilChangeDistance);
    f(std::string_view("OilChangeDays"), r.OilChangeDays);
    f(std::string_view("TuneUpDistance"), r.TuneUpDistance);
    f(std::string_view("TireRotateDistance"), r.TireRotateDistance);
    f(std::string_view("TransServiceDistance"), r.TransServiceDistance);
    f(std::string_view("TransServiceDays"), r.TransServiceDays);
    for (int i = 0; i < 5; ++i) f(std::string_view(kCustomDate[i]), r.CustomDate[i]);
    for (int i = 0; i < 5; ++i) {
        f(std::string_view(kCustomName[i]), r.CustomName[i]);
        f(std::string_view(kCustomDistance[i]), r.CustomDistance[i]);
        f(std::string_view(kCustomDays[i]), r.CustomDays[i]);
        switch (i) {
        case 0: f(std::string_view("CustomSpare1"), r.CustomSpare1); break;
        case 1: f(std::string_view("CustomSpare2"), r.CustomSpare2); break;
        case 2: f(std::string_view("CustomSpare3"), r.CustomSpare3); break;
        case 3: f(std::string_view("CustomSpare4"), r.CustomSpare4); break;
        default: f(std::string_view("CustomSpare5"), r.CustomSpare5); break;
        }
    }
    f(std::string_view("CurrentEconomy"), r.CurrentEconomy);
    f(std::string_view("AverageEconomy"), r.AverageEconomy);
    for (int i = 0; i < 3; ++i) f(std::string_view(kSpareText[i]), r.SpareText[i]);
    for (int i = 0; i < 3; ++i) f(std::string_view(kSpareValue[i]), r.SpareValue[i]);
    f(std::string_view("Notes"), r.Notes);
}

// "%.0f %s - %s" of year, make and plate: the chooser's text and the base name of the
// vehicle's log file.
std::u16string VehicleLabel(const COdometerItem& item);
