// The import from other programs, format by format, on small files written here in each
// format's shape, checked down to the records the log will hold: partial and missed
// fill-ups, thousands separators, currency signs, comma decimals, each date form and each
// unit; then the choices a file leaves open, the files refused, and duplicates.
#include <gtest/gtest.h>

#include <sstream>

#include "history/other_apps/other_import.h"
#include "log/log_record.h"
#include "platform/text.h"
#include "platform/time_locale.h"

namespace {

using namespace other_apps;

constexpr int kMiles = 0, kKilometres = 1;

struct Imported {
    OtherImport result;
    std::vector<std::string> records;  // each as Describe gives it
    std::vector<std::u16string> texts;
};

// Only the space character is stripped, at both ends, because stored fields come back padded: the
// Motrix entry type "Fuel          " compares as "Fuel".
std::string Trimmed(std::u16string_view field) {
    while (!field.empty() && field.back() == u' ') field.remove_suffix(1);
    while (!field.empty() && field.front() == u' ') field.remove_prefix(1);
    return platform::ToUtf8(field);
}

// A stored record as "day|odometer|type|qty|price|invoice|comments|measure".
std::string Describe(std::u16string_view text) {
    // Reads a stored record back the way the log would. The test then checks records by their
    // parsed fields rather than by their fixed-width text.
    const StoredLogRecord r = ParseLogRecord(text);
    // The day is taken from the record's seconds through the local calendar, so the expected dates
    // are the days the files name.
    const platform::CalendarTime day = platform::LocalCalendar(r.seconds);
    char date[16];
    // Sixteen bytes hold "YYYY-MM-DD" and its terminator for any four-digit year.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.year, day.month, day.day);
    // Every field except the measure is trimmed; the measure is kept as stored.
    return std::string(date) + "|" + Trimmed(r.Odometer()) + "|" + Trimmed(r.EntryType()) + "|" + Trimmed(r.Qty()) +
           "|" + Trimmed(r.Price()) + "|" + Trimmed(r.Invoice()) + "|" + Trimmed(r.Comments()) + "|" +
           platform::ToUtf8(r.Measure());
}

// Defaults are empty options, the kilometre setting and no existing log. The factory lambda hands
// out a new stream over the whole file on each call, so the reader can go through the file more
// than once.
Imported Import(const std::string& file, const ImportOptions& options = {}, int distanceSetting = kKilometres,
                const std::unordered_set<std::u16string>* existing = nullptr) {
    Imported run;
    run.result =
        ReadOtherExport([&] { return std::make_unique<std::istringstream>(file); }, options, distanceSetting, existing,
                        [&](std::u16string_view record) {
                            // Every record handed to the sink must have the log's fixed width,
                            // before it is kept and described.
                            EXPECT_EQ(record.size(), LOG_RECORD_CHARS);
                            run.texts.emplace_back(record);
                            run.records.push_back(Describe(record));
                        });
    return run;
}

// One format's file, together with every outcome the import must reach on it.
struct FormatCase {
    const char* name;
    std::string file;
    ImportOptions options;
    int distanceSetting;
    Format format;
    // Expected in the order they are emitted. aCar gives its fill-ups before its events, even
    // though the events are dated earlier.
    std::vector<std::string> records;
    int64_t partial, missed;
    std::vector<int64_t> skippedLines;
};

// A nullopt leaves that unit to the file; when the file does not say it either, the unit stays an
// open choice.
ImportOptions Units(std::optional<int> distance, std::optional<int> volume) {
    ImportOptions o;
    o.distance = distance;
    o.volume = volume;
    return o;
}

std::vector<FormatCase> Cases() {
    // Maps the import's field names to this file's headers. It is the only way the Mapped format
    // learns which column holds what.
    ImportOptions poraba = Units(kKilometres, 2);
    poraba.map = {
        {"date", "Date"}, {"volume", "Liters"}, {"total", "Price"}, {"odometer", "Odometer"}, {"notes", "Notes"}};
    // Rounding and price are worked the same way through every case. Quantities and prices round
    // to two places: 31.139 becomes 31.14 and 1.139 becomes 1.14. When the per-unit price is
    // empty, it comes from the total, so aCar's $32.00 for 8.000 gal gives 4.00. A partial and a
    // missed flag together come out as "Miss+Part".
    return {
        {"FuellyWebMetric",
         "car_name, model, l/100km,  odometer, km, litres, price, city_percentage, fuelup_date, date_added, tags, "
         "notes, missed_fuelup, partial_fuelup, latitude, longitude, brand\n"
         "\"My SX4\",\"Suzuki SX4\",9.85,222998.0,315.995,31.139,1.139,50,2024-01-03,2024-01-03 23:53:49,\"\",\"\",0,"
         "0,,,\"\"\n"
         "\"My SX4\",\"Suzuki SX4\",,223300.5,302.5,15.5,1.20,50,2024-01-09,2024-01-09 10:00:00,\"\",\"half\",0,1,,,"
         "\"\"\n"
         "\"My SX4\",\"Suzuki SX4\",,224100,799.5,30,1.25,50,06/06/2024 0:00,,\"\",\"\",1,0,,,\"\"\n",
         {},
         kKilometres,
         Format::FuellyWeb,
         {"2024-01-03|0222998.0|Fuel|31.14|1.14|||2", "2024-01-09|0223300.5|Fuel|15.50|1.20|Partial|half|2",
          "2024-06-06|0224100.0|Fuel|30.00|1.25|Missed||2"},
         1,
         1,
         {}},
        {"FuellyWebImperialIntoKilometres",
         "car_name,model,mpg,odometer,miles,gallons,price,city_percentage,fuelup_date,date_added,tags,notes,"
         "missed_fuelup,partial_fuelup\n"
         "Truck,F150,18.2,1000,300,12.5,3.459,50,2023-05-01,,,,0,0\n",
         {},
         kKilometres,
         Format::FuellyWeb,
         {"2023-05-01|0001609.3|Fuel|12.50|3.46|||0"},
         0,
         0,
         {}},
        {"ACarSectionsWithMetadataThousandsAndCurrency",
         "Metadata\n"
         "\"Android Version\",\"aCar Version\",\"Date Format\",\"Time Format\"\n"
         "\"13\",\"5.4.3\",\"M/d/yyyy\",\"HH:mm\"\n\n"
         "Vehicles\n\"Name\",\"Type\"\n\"Altima\",\"Car\"\n\n"
         "Fill-Up Records\n"
         "\"Vehicle\",\"Date\",\"Time\",\"Odometer Reading\",\"Distance Unit\",\"Volume\",\"Volume Unit\","
         "\"Price per Unit\",\"Total Cost\",\"Payment\",\"Partial Fill-Up?\",\"Previously Missed Fill-Ups?\","
         "\"Fuel Category\",\"Tags\",\"Notes\"\n"
         "\"Altima\",\"7/15/2023\",\"08:11\",\"106,421\",\"mi\",\"20.101\",\"gal\",\"$3.969\",\"$79.78\",\"Card\","
         "\"No\",\"No\",\"Gasoline\",\"\",\"\"\n"
         "\"Altima\",\"8/2/2023\",\"08:11\",\"106,750\",\"mi\",\"8.000\",\"gal\",\"\",\"$32.00\",\"Card\","
         "\"Yes\",\"Yes\",\"Gasoline\",\"\",\"top up\"\n"
         "\"Altima\",\"8/9/2023\",\"08:11\",\"171,500\",\"km\",\"40.000\",\"L\",\"$1.500\",\"$60.00\",\"Card\","
         "\"No\",\"No\",\"Gasoline\",\"\",\"\"\n\n"
         "Event Records\n"
         "\"Vehicle\",\"Date\",\"Time\",\"Odometer Reading\",\"Distance Unit\",\"Type\",\"Sub Types\",\"Total Cost\","
         "\"Notes\"\n"
         "\"Altima\",\"5/14/2022\",\"10:43\",\"93,600\",\"mi\",\"Service\",\"Engine Oil, Oil Filter\",\"$22.00\","
         "\"\"\n"
         "\"Altima\",\"5/20/2022\",\"10:43\",\"93,700\",\"mi\",\"Expense\",\"Car Wash\",\"$8.50\",\"\"\n\n"
         "Trip Records\n\"Vehicle\",\"Start Date\"\n\"Altima\",\"5/1/2022\"\n",
         {},
         kMiles,
         Format::ACar,
         {"2023-07-15|0106421.0|Fuel|20.10|3.97|||0", "2023-08-02|0106750.0|Fuel|8.00|4.00|Miss+Part|top up|0",
          "2023-08-09|0106565.2|Fuel|40.00|1.50|||2",
          "2022-05-14|0093600.0|Oil Change|0.00|22.00||Engine Oil, Oil Filter|0",
          "2022-05-20|0093700.0|Car Wash|0.00|8.50|||0"},
         1,
         1,
         {}},
        {"FuelioBackupWithCategoriesAndIncome",
         "\"## Vehicle\"\n"
         "\"Name\",\"Description\",\"DistUnit\",\"FuelUnit\",\"ConsumptionUnit\",\"ImportCSVDateFormat\"\n"
         "\"BMW Z3\",\"\",\"1\",\"0\",\"2\",\"yyyy-MM-dd\"\n"
         "\"## Log\"\n"
         "\"Data\",\"Odo (mi)\",\"Fuel (litres)\",\"Full\",\"Price (optional)\",\"mpg (optional)\",\"Notes "
         "(optional)\",\"Missed\",\"VolumePrice\"\n"
         "\"2024-03-10 16:01\",\"212477.0\",\"46.301\",\"1\",\"67.09\",\"21.8\",\"\",\"0\",\"1.449\"\n"
         "\"2024-03-20 10:00\",\"212700.0\",\"20\",\"0\",\"30.00\",\"\",\"Tesco\",\"1\",\"\"\n"
         "\"## CostCategories\"\n\"CostTypeID\",\"Name\",\"priority\",\"color\"\n\"34\",\"Inspection\",\"0\",\"\"\n"
         "\"## Costs\"\n"
         "\"CostTitle\",\"Date\",\"Odo\",\"CostTypeID\",\"Notes\",\"Cost\",\"isIncome\",\"isTemplate\"\n"
         "\"\",\"2024-02-08 14:57\",\"0\",\"34\",\"\",\"45.0\",\"0\",\"0\"\n"
         "\"Sold old tyres\",\"2024-02-09\",\"0\",\"34\",\"\",\"20.0\",\"1\",\"0\"\n"
         "\"## FavStations\"\n\"id\"\n\"1\"\n",
         {},
         kMiles,
         Format::Fuelio,
         {"2024-03-10|0212477.0|Fuel|46.30|1.45|||2", "2024-03-20|0212700.0|Fuel|20.00|1.50|Miss+Part|Tesco|2",
          "2024-02-08|0000000.0|Inspection|0.00|45.00|||0"},
         1,
         1,
         {14}},
        {"FuelioUnquotedMarkersAndDayFirstDates",
         "## Vehicle,,,\nName,DistUnit,FuelUnit,ImportCSVDateFormat\nPolo,0,2,dd.MM.yyyy\n## Log,,,\n"
         "Data,Odo(km),Fuel(litres),Full,Price (optional),Missed,VolumePrice\n"
         "03.04.2024,5000,40,1,60,0,\n",
         {},
         kKilometres,
         Format::Fuelio,
         {"2024-04-03|0005000.0|Fuel|40.00|1.50|||2"},
         0,
         0,
         {}},
        {"DrivvoEnglishWithLooseQuotes",
         "##Refuelling\n"
         "\"Odometer (km)\",\"Date\",\"Fuel\",\"Price / L\",\"Total cost\",\"Volume\",\"Filled tank completely\","
         "\"Second fuel\",\"Price / L\",\"Total cost\",\"Volume\",\"Filled tank completely\" 2,\"Gas station\","
         "\"Notes\"\n"
         "\"40137.0\",\"2026-06-18 17:42:08\",\"Gasoline\",\"1.26\",\"62.12\",\"49.3\",\"Yes\",\"\",\"0\",\"0\","
         "\"0\",\"No\",\"Station \"North\"\",\"\",\n"
         "\"40500.0\",\"2026-06-25 08:00:00\",\"Gasoline\",\"1.30\",\"26.00\",\"20\",\"No\",\"\",\"0\",\"0\",\"0\","
         "\"No\",\"\",\"quick\"\n"
         "\"40600.0\",\"2026-06-26 08:00:00\",\"Electric\",\"0.30\",\"9.00\",\"30\",\"Yes\",\"\",\"0\",\"0\",\"0\","
         "\"No\",\"\",\"\"\n\n"
         "##Expense\n"
         "\"Odometer (km)\",\"Date\",\"Total cost\",\"Type of expense\",\"Expense location\",\"Notes\"\n"
         "\"40200\",\"2026-06-20 09:00:00\",\"4.5\",\"Parking\",\"\",\"\"\n\n"
         "##Service\n"
         "\"Odometer (km)\",\"Date\",\"Total cost\",\"Type of service\",\"Service location\",\"Notes\"\n"
         "\"40300\",\"2026-06-21 09:00:00\",\"89.9\",\"Oil change\",\"\",\"synthetic\"\n",
         {},
         kKilometres,
         Format::Drivvo,
         {"2026-06-18|0040137.0|Fuel|49.30|1.26|||2", "2026-06-25|0040500.0|Fuel|20.00|1.30|Partial|quick|2",
          "2026-06-20|0040200.0|Parking|0.00|4.50|||0", "2026-06-21|0040300.0|Oil Change|0.00|89.90||synthetic|0"},
         1,
         0,
         {5}},
        {"DrivvoPortuguese",
         "##Abastecimento\n"
         "\"Odômetro (km)\",\"Data\",\"Combustível\",\"Preço / L\",\"Valor total\",\"Volume\",\"Tanque cheio\"\n"
         "\"12000\",\"2025-01-05 10:00:00\",\"Gasolina\",\"5.99\",\"179.70\",\"30\",\"Não\"\n",
         {},
         kKilometres,
         Format::Drivvo,
         {"2025-01-05|0012000.0|Fuel|30.00|5.99|Partial||2"},
         1,
         0,
         {}},
        {"LubeLoggerFuelCommaDecimalsAndMonthFirst",
         "Date,Odometer,FuelConsumed,Cost,FuelEconomy,IsFillToFull,MissedFuelUp,Notes,Tags,extrafield_Station\n"
         "01/13/2024,\"12345\",\"40,5\",\"23,07 €\",0,True,False,first,,Shell\n"
         "02/02/2024,\"12800\",\"10,25\",\"12,00 €\",0,False,True,,,\n",
         Units(kKilometres, 2),
         kKilometres,
         Format::LubeLoggerFuel,
         {"2024-01-13|0012345.0|Fuel|40.50|0.57||first|2", "2024-02-02|0012800.0|Fuel|10.25|1.17|Miss+Part||2"},
         1,
         1,
         {}},
        {"LubeLoggerServiceWithCurrency",
         "Date,Description,Cost,Notes,Odometer,Tags\n"
         "03/04/2024,Tire Rotation,$123.45,front to back,30500,\n"
         "03/25/2024,Wiper blades,\"$1,019.00\",,30900,\n",
         Units(kMiles, std::nullopt),
         kMiles,
         Format::LubeLoggerService,
         {"2024-03-04|0030500.0|Rotate Tires|0.00|123.45||front to back|0",
          "2024-03-25|0030900.0|Wiper Blades|0.00|1019.00|||0"},
         0,
         0,
         {}},
        {"SpritmonitorFuelings",
         "Date;Odometer;Trip;Quantity;Total price;Currency;Type;Tires;Roads;Driving style;Fuel;Note;Consumption\n"
         "02.01.2024;15000;;45,20;79,55;EUR;3;;;;Diesel;;\n"
         "16.01.2024;15600;600;20,00;35,00;EUR;2;;;;Diesel;half;\n"
         "30.01.2024;16200;600;40,00;70,00;EUR;1;;;;Diesel;;\n"
         "31.01.2024;16201;1;1,00;1,00;EUR;0;;;;Diesel;;\n",
         Units(kKilometres, 2),
         kKilometres,
         Format::SpritmonitorFuel,
         {"2024-01-02|0015000.0|Fuel|45.20|1.76|||2", "2024-01-16|0015600.0|Fuel|20.00|1.75|Partial|half|2",
          "2024-01-30|0016200.0|Fuel|40.00|1.75|||2"},
         1,
         0,
         {5}},
        {"MotrixOwnExport",
         "Date,Odometer,\"Entry Type\",Qty,Volume,Price,Invoice,Comments\n"
         "\"3/6/05\",\"0045123.4\",\"Fuel          \",\" 12.50   \",\"Gal.\",\"  1.99   \",\"Partial   \","
         "\"Highway trip\"\n"
         "\"3/16/05\",\"45200.0  \",\"Oil Change    \",\"  0.00   \",\"\",\" 29.95   \",\"A1234     \",\"\"\n"
         "\"3/20/05\",\"0045400.0\",\"Fuel          \",\" 40.00   \",\"Li.\",\"  0.99   \",\"          \",\"\"\n",
         Units(kMiles, std::nullopt),
         kMiles,
         Format::Motrix,
         {"2005-03-06|0045123.4|Fuel|12.50|1.99|Partial|Highway trip|0",
          "2005-03-16|0045200.0|Oil Change|0.00|29.95|A1234||0", "2005-03-20|0045400.0|Fuel|40.00|0.99|||2"},
         1,
         0,
         {}},
        {"AnyCsvThroughAMapping",
         "Date;Liters;Price;Odometer;Difference;Average usage;Notes;Fuel pump\n"
         "09.09.2011;30,50;39,25;9.135;;;;Petrol\n"
         "19.09.2011;31,00;40,00;9.735;600;5,1;autobahn;\n",
         poraba,
         kKilometres,
         Format::Mapped,
         {"2011-09-09|0009135.0|Fuel|30.50|1.29|||2", "2011-09-19|0009735.0|Fuel|31.00|1.29||autobahn|2"},
         0,
         0,
         {}},
    };
}

// Every format case must import cleanly, leave no choice open, and match its records, counts and
// skipped lines exactly.
TEST(OtherAppsImport, EachFormatDownToTheStoredRecords) {
    for (const FormatCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Imported run = Import(c.file, c.options, c.distanceSetting);
        ASSERT_EQ(run.result.error, "");
        // On failure, the first open option is printed so the case shows what it left unsettled.
        ASSERT_TRUE(run.result.open.empty()) << run.result.open.front().option;
        EXPECT_EQ(run.result.format, c.format);
        EXPECT_EQ(run.records, c.records);
        EXPECT_EQ(run.result.partial, c.partial);
        EXPECT_EQ(run.result.missed, c.missed);
        std::vector<int64_t> skipped;
        for (const SkippedLine& s : run.result.skipped) skipped.push_back(s.line);
        EXPECT_EQ(skipped, c.skippedLines);
        // Every record the sink saw was counted as added, and each added record was either a
        // fill-up or a service.
        EXPECT_EQ(run.result.added, static_cast<int64_t>(c.records.size()));
        EXPECT_EQ(run.result.fillUps + run.result.services, run.result.added);
    }
}

// A file says nothing about its units. "1,500" may be a thousands mark or a decimal, and 03/04
// fits either day order, so all four choices are reported open in this order. Each option that is
// given removes its own choice.
TEST(OtherAppsImport, TheFileIsFoundFromItsContentsAndTheOptionNamesWhatItLeavesOpen) {
    struct Case {
        const char* name;
        std::string file;
        ImportOptions options;
        std::vector<std::string> open;
    };
    ImportOptions litres = Units(std::nullopt, 2);
    ImportOptions dayFirst = Units(kKilometres, 2);
    // The day order settles 03/04 only because the option says so; the date alone cannot.
    dayFirst.dates = DateOrder::Dmy;
    const std::string lube =
        "Date,Odometer,FuelConsumed,Cost,IsFillToFull,MissedFuelUp\n"
        "03/04/2024,\"1,500\",10,20,True,False\n";
    const Case cases[] = {
        {"UnitsDayOrderAndDecimalOfALubeLoggerFile", lube, {}, {"--distance", "--volume", "--decimal", "--dates"}},
        {"OnlyWhatTheOptionsDoNotSettle", lube, litres, {"--distance", "--decimal", "--dates"}},
        {"SeveralVehiclesAskWhichOne",
         "car_name,odometer,km,litres,price,fuelup_date,missed_fuelup,partial_fuelup\nA,1,1,1,1,2024-01-01,0,0\n"
         "B,2,1,1,1,2024-01-02,0,0\n",
         {},
         {"--vehicle"}},
    };
    for (const Case& c : cases) {
        const Imported run = Import(c.file, c.options);
        std::vector<std::string> open;
        for (const OpenChoice& o : run.result.open) open.push_back(o.option);
        EXPECT_EQ(open, c.open) << c.name;
        EXPECT_TRUE(run.records.empty()) << c.name;  // nothing before every choice is made
    }
    // Settled: the thousands comma and the day first.
    dayFirst.decimal = DecimalMark::Dot;
    // With all four settled: "1,500" is 1500, 03/04 is 3 April, and the price is 20 / 10 = 2.00.
    const Imported settled = Import(lube, dayFirst);
    EXPECT_EQ(settled.records, (std::vector<std::string>{"2024-04-03|0001500.0|Fuel|10.00|2.00|||2"}));
    // One vehicle of several.
    ImportOptions b;
    b.vehicle = "B";
    // Naming vehicle B keeps only its row, the one with odometer 2 on 2024-01-02.
    EXPECT_EQ(Import(cases[2].file, b).records, (std::vector<std::string>{"2024-01-02|0000002.0|Fuel|1.00|1.00|||2"}));
}

// Each refused file must give a reason containing the phrase shown and must emit no records.
// Matching a phrase keeps the test independent of the rest of the wording.
TEST(OtherAppsImport, FilesThatCannotBeImportedSayWhy) {
    struct Case {
        const char* name;
        std::string file;
        const char* says;
    };
    const Case cases[] = {
        {"UnknownColumns", "a,b,c\n1,2,3\n", "looked for"},
        {"ATripwellFile", "\"Vehicle ID\",\"Date\",\"Odometer\"\n", "Tripwell"},
        {"ACarTripsAlone", "Vehicles\n\"Name\"\n\"Altima\"\n\nTrip Records\n\"Vehicle\"\n", "Fill-Up Records"},
        {"NulBytes", std::string("\x01\0\0\x02\0\0\0\x05", 8), "NUL"},
        {"NoDateColumnInASection", "##Refuelling\n\"Fuel\",\"Volume\"\n\"Gas\",\"2\"\n", "no date or odometer"},
    };
    for (const Case& c : cases) {
        const Imported run = Import(c.file);
        EXPECT_NE(run.result.error.find(c.says), std::string::npos) << c.name << ": " << run.result.error;
        EXPECT_TRUE(run.records.empty()) << c.name;
    }
}

TEST(OtherAppsImport, UnreadableValuesAreSkippedLineByLineNeverGivenADefault) {
    const std::string file =
        "car_name,odometer,km,litres,price,fuelup_date,notes,missed_fuelup,partial_fuelup\n"
        "A,1000,1,30,1.5,2024-01-01,,0,0\n"
        "A,1500,1,30,1.5,someday,,0,0\n"
        "A,,1,30,1.5,2024-01-03,,0,0\n"
        "A,2000,1,0,1.5,2024-01-04,,0,0\n"
        "A,2500,1,30,1.5,2024-01-05,\"Caf\xC3\xA9 stop\",0,0\n";
    const Imported run = Import(file);
    std::vector<std::pair<int64_t, std::string>> skipped;
    for (const SkippedLine& s : run.result.skipped) skipped.emplace_back(s.line, s.reason);
    EXPECT_EQ(skipped, (std::vector<std::pair<int64_t, std::string>>{{3, "the date 'someday' cannot be read"},
                                                                     {4, "the odometer '' cannot be read"},
                                                                     {5, "the fuel quantity '0' is no quantity"}}));
    ASSERT_EQ(run.texts.size(), 2u);
    EXPECT_EQ(Trimmed(ParseLogRecord(run.texts[1]).Comments()), "Caf\xC3\xA9 stop");
}

// The log is modelled as the set of DuplicateKey values of the first run's records. The later
// export repeats both rows of the first file, so those two are counted as duplicates and only the
// 03/24 row is added. Only the distance is given, because these service rows carry no volume.
TEST(OtherAppsImport, AReimportOrAnOverlappingExportAddsNothingTwice) {
    const std::string first =
        "Date,Description,Cost,Notes,Odometer\n03/04/2024,Oil change,50,,30500\n03/14/2024,Parking,5,,30600\n";
    const std::string later = first + "03/24/2024,Parking,5,,30700\n";
    ImportOptions o = Units(kKilometres, std::nullopt);
    const Imported run = Import(first, o);
    std::unordered_set<std::u16string> log;
    for (const std::u16string& r : run.texts) log.insert(DuplicateKey(r));
    const Imported again = Import(later, o, kKilometres, &log);
    EXPECT_EQ(again.result.duplicates, 2);
    EXPECT_EQ(again.result.added, 1);
    EXPECT_EQ(again.records, (std::vector<std::string>{"2024-03-24|0030700.0|Parking|0.00|5.00|||0"}));
}

}  // namespace
