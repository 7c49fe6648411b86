// The log rewrite as a plain function: the new order with the pairing of keys and records,
// the records it drops and the ones it must keep, the vehicle's figures, the added types,
// the .bak and .tmp files, and faults injected at every file operation it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "history/log_rewrite.h"
#include "log/field_number.h"
#include "log/log_file.h"
#include "platform/text.h"
#include "support/history_test.h"
#include "vehicles/odometer_item.h"

namespace {

using namespace history_test;
using log_test::RecordsOf;
using platform::FileErrorCode;
using platform::FileOperation;
namespace fs = std::filesystem;

// The pairing as the first version of the rewrite made it, for comparison: each key, in
// order, takes the first unused record in log order whose zero-filled odometer, shown date
// and type each occur anywhere in the key.
Strings FirstVersionOrder(const Strings& log, const std::vector<HistoryRow>& rows) {
    std::vector<std::u16string> keys;
    for (const HistoryRow& r : rows) keys.push_back(HistorySortKey(r));
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return SortKeyLess(a, b); });
    std::vector<bool> used(log.size());
    Strings out;
    for (const std::u16string& key : keys) {
        for (size_t i = 0; i < log.size(); ++i) {
            if (used[i]) continue;
            const std::u16string odometer = NormalizeOdometerText(OdometerOf(log[i]));
            const std::u16string date = HistoryDateText(ReadFieldNumber(std::u16string_view(log[i]).substr(0, 10)));
            if (key.find(odometer) == std::u16string::npos || key.find(date) == std::u16string::npos ||
                key.find(TypeOf(log[i])) == std::u16string::npos)
                continue;
            used[i] = true;
            out.push_back(WithOdometer(log[i], odometer));
            break;
        }
    }
    return out;
}

// The plain order of the rows: stably sorted by their whole keys, each folded to one letter
// case, every record zero-filled.
Strings PlainOrder(const Strings& log, const std::vector<HistoryRow>& rows) {
    std::vector<std::pair<std::u16string, int64_t>> keyed;
    for (const HistoryRow& r : rows) {
        std::u16string key = HistorySortKey(r);
        for (char16_t& c : key)
            c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c < 0x80 ? c : platform::FoldCase(c);
        keyed.emplace_back(key, r.position);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Strings out;
    for (const auto& [key, position] : keyed) {
        const std::u16string& r = log[static_cast<size_t>(position)];
        out.push_back(WithOdometer(r, NormalizeOdometerText(OdometerOf(r))));
    }
    return out;
}

class LogRewrite : public log_test::LogTest {
protected:
    void TearDown() override {
        platform::SetFileFaultHook({});
        LogTest::TearDown();
    }

    std::vector<HistoryRow> Listed() {
        std::vector<HistoryRow> rows;
        EXPECT_TRUE(ReadHistoryRows(kLabel, vehicle, rows));
        return rows;
    }
    LogRewriteResult Rewrite(const std::vector<std::u16string>& added = {}) {
        return RewriteVehicleLog(kLabel, Listed(), vehicle, added, units);
    }
    Strings Log() const { return RecordsOf(LogFile(kLabelFile)); }
    fs::path Sibling(const char* extension) const {
        return DeviceFile("My Documents/Garvel Files/" + kLabelFile + "." + extension);
    }
    std::vector<uint8_t> Bytes(const char* extension) const { return testing_support::ReadBytes(Sibling(extension)); }

    COdometerItem vehicle;
    RewriteUnits units;
};

TEST_F(LogRewrite, PutsTheEntriesInOdometerOrderAndKeepsTheOldLogAsBak) {
    const Strings old = {Entry(Day2005(3, 1), 300, u"Oil Change", 0, 29.95), Entry(Day2005(1, 1), 100, u"Fuel", 10, 2),
                         Entry(Day2005(2, 1), 200, u"Parking", 0, 5)};
    WriteLog(kLabelFile, old);
    const std::vector<uint8_t> before = Bytes("veh");
    std::vector<std::pair<int64_t, int64_t>> progress;
    const LogRewriteResult r = RewriteVehicleLog(
        kLabel, Listed(), vehicle, {}, units, [&](int64_t done, int64_t total) { progress.emplace_back(done, total); });
    ASSERT_TRUE(r.Ok());

    // Every field as read, only the odometer in its zero-filled form.
    EXPECT_EQ(OdometerOf(old[0]), u"  300.0  ");  // the repair screen's plain form
    EXPECT_EQ(Log(), (Strings{old[1], WithOdometer(old[2], u"0000200.0"), WithOdometer(old[0], u"0000300.0")}));
    EXPECT_EQ(Bytes("bak"), before);
    EXPECT_FALSE(fs::exists(Sibling("tmp")));
    ASSERT_EQ(r.rows.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.rows.Position(i), i);
    EXPECT_EQ(r.rows.Row(2).Text(history_column::kMileage), u"0000300.0");
    EXPECT_EQ(r.rows.Row(2).Text(history_column::kDate), u"3/1/05");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), (std::pair<int64_t, int64_t>{0, 3}));
    EXPECT_TRUE(std::count(progress.begin(), progress.end(), std::pair<int64_t, int64_t>{3, 3}));
}

TEST_F(LogRewrite, DropsEmptiedAndUndatedRecordsAndATornTail) {
    WriteLog(kLabelFile,
             {Entry(Day2005(1, 1), 100, u"Fuel", 10), log_test::DeletedRecord(), Entry(Day2005(1, 2), 50, u"Wash")},
             {0x31, 0x00, 0x32});
    ASSERT_TRUE(Rewrite().Ok());
    const Strings log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(TypeOf(log[0]), u"Wash          ");
    EXPECT_EQ(fs::file_size(LogFile(kLabelFile)), 2 * LOG_RECORD_BYTES);
}

TEST_F(LogRewrite, EqualKeysKeepTheirLogOrderAndIdenticalEntriesBothSurvive) {
    const Strings old = {Entry(Day2005(1, 5), 500, u"Wash", 0, 5, 0, u"second wash"),
                         Entry(Day2005(1, 5), 500, u"Wash", 0, 5, 0, u"first wash"),
                         Entry(Day2005(1, 1), 100, u"Fuel", 10), Entry(Day2005(1, 1), 100, u"Fuel", 10)};
    WriteLog(kLabelFile, old);
    ASSERT_TRUE(Rewrite().Ok());
    EXPECT_EQ(Log(), (Strings{old[2], old[3], WithOdometer(old[0], u"0000500.0"), WithOdometer(old[1], u"0000500.0")}));
}

// Records the list shows but the first version's pairing lost: an odometer of only ".",
// whose zero-filled form is not in its key, and an entry of 2/1/05 whose date occurs in
// the key of an entry of 12/1/05 at the same odometer, which sorts first and takes it.
TEST_F(LogRewrite, EveryListedRecordSurvivesOddFieldsAndKeysIncluded) {
    const Strings old = {
        WithOdometer(Entry(Day2005(4, 1), 0, u"Wash"), u"."),
        WithOdometer(Entry(Day2005(4, 2), 0, u"Fuel", 10), u""),
        WithOdometer(Entry(Day2005(4, 3), 0, u"Oil Change"), u"12a45"),
        WithOdometer(Entry(Day2005(4, 4), 0, u"Wash"), u"123456789"),
        Entry(Day2005(4, 5), 700, u"fuel", 5),
        Entry(Day2005(4, 5), 700, u"Fuel", 5),
        Entry(Day2005(2, 1), 900, u"Brakes"),
        Entry(Day2005(12, 1), 900, u"Brakes"),
        Entry(Day2005(4, 6), 800, u"Tires"),
        Entry(Day2005(4, 6), 800, u"Tires"),
    };
    WriteLog(kLabelFile, old);
    const std::vector<HistoryRow> rows = Listed();
    ASSERT_EQ(rows.size(), old.size());
    EXPECT_LT(FirstVersionOrder(old, rows).size(), old.size());  // the fault, the first version's way

    ASSERT_TRUE(RewriteVehicleLog(kLabel, rows, vehicle, {}, units).Ok());
    Strings kept = Log();
    Strings expected;
    for (const std::u16string& r : old) expected.push_back(WithOdometer(r, NormalizeOdometerText(OdometerOf(r))));
    EXPECT_EQ(kept.size(), old.size());
    std::sort(kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    // The lone "." is carried over with the odometer 0.
    EXPECT_EQ(OdometerOf(Log()[0]), u"0000000.0");
}

TEST_F(LogRewrite, GivesTheFirstVersionsOrderForAnOrdinaryLog) {
    // A few hundred entries of mixed types, odometers and dates in log order, with repeats;
    // every date has two-digit months and days, so no shown date occurs inside another.
    Strings old;
    const std::u16string_view types[] = {u"Fuel", u"Oil Change", u"Tune-Up", u"Wash", u"Parking"};
    unsigned seed = 7;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int odometer = static_cast<int>((seed >> 8) % 200) * 50;
        const std::time_t date = Day2005(10 + static_cast<int>((seed >> 4) % 3), 10 + static_cast<int>(seed % 18));
        old.push_back(Entry(date, odometer, types[(seed >> 12) % 5], 10 + (seed >> 16) % 5));
    }
    WriteLog(kLabelFile, old);
    const Strings firstVersion = FirstVersionOrder(old, Listed());
    ASSERT_EQ(firstVersion.size(), old.size());
    ASSERT_TRUE(Rewrite().Ok());
    EXPECT_EQ(Log(), firstVersion);
}

// The list's table and its rows made whole give the plain order, the same log, figures and
// added types, and rows that are those of the new log's records.
TEST_F(LogRewrite, TheListsTableGivesWhatItsRowsMadeWholeGive) {
    Strings ordinary;
    const std::u16string_view types[] = {u"Fuel", u"Oil Change", u"Service Trans.", u"Wash", u"Brakes"};
    unsigned seed = 11;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int odometer = static_cast<int>((seed >> 8) % 60) * 50;
        const std::time_t date = Day2005(1 + static_cast<int>((seed >> 4) % 12), 1 + static_cast<int>(seed % 28));
        const std::u16string_view type = types[(seed >> 12) % 5];
        std::u16string entry = Entry(date, odometer, type, type == u"Fuel" ? 10 + (seed >> 16) % 5 : 0, 20);
        // Repairs keep the odometer as typed, as the repair screen writes it.
        if (type != u"Fuel") entry = WithOdometer(entry, platform::FromUtf8(std::to_string(odometer) + ".0"));
        ordinary.push_back(i % 37 == 5 ? log_test::DeletedRecord() : entry);
    }
    const struct Case {
        const char* name;
        Strings log;
    } cases[] = {
        {"mileages of every length, letter case and equal keys",
         {WithOdometer(Entry(Day2005(4, 1), 0, u"Wash"), u"."), WithOdometer(Entry(Day2005(4, 2), 0, u"Fuel", 10), u""),
          WithOdometer(Entry(Day2005(4, 3), 0, u"Oil Change"), u"12a45"),
          WithOdometer(Entry(Day2005(4, 4), 0, u"Wash"), u"123456789"),
          WithOdometer(Entry(Day2005(4, 4), 0, u"Wash"), u"1 3"),
          WithOdometer(Entry(Day2005(4, 4), 0, u"Wash"), u"12B45"), Entry(Day2005(4, 5), 700, u"fuel", 5),
          Entry(Day2005(4, 5), 700, u"Fuel", 5), Entry(Day2005(4, 6), 800, u"Tires"),
          Entry(Day2005(4, 6), 800, u"Tires")}},
        {"one odometer, the dates and types deciding",
         {Entry(Day2005(12, 1), 900, u"Brakes"), Entry(Day2005(2, 1), 900, u"Brakes"),
          Entry(Day2005(2, 1), 900, u"brakes"), Entry(Day2005(2, 1), 900, u"\u00c9lan"),
          Entry(Day2005(2, 1), 900, u"\u00e9lan"), Entry(Day2005(1, 10), 900, u"Fuel", 3),
          Entry(Day2005(1, 9), 90, u"Fuel", 3)}},
        {"mileages with units wider than a byte, some only once folded",
         {WithOdometer(Entry(Day2005(5, 1), 0, u"Wash"), u"1\u0101"),
          WithOdometer(Entry(Day2005(5, 2), 0, u"Wash"), u"1\u00ff"),
          WithOdometer(Entry(Day2005(5, 3), 0, u"Wash"), u"1\u0178"),
          WithOdometer(Entry(Day2005(5, 4), 0, u"Wash"), u"1z"),
          WithOdometer(Entry(Day2005(5, 5), 0, u"Wash"), u"1\u00e9"), Entry(Day2005(5, 6), 150, u"Fuel", 4)}},
        {"a long log in no order, with deleted records", ordinary},
    };
    vehicle.CustomName[0] = u"Brakes";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLog(kLabelFile, c.log);
        const std::vector<HistoryRow> rows = Listed();
        HistoryTable table;
        ASSERT_TRUE(ReadHistoryTable(kLabel, vehicle, table));
        const LogRewriteResult fast = RewriteVehicleLog(kLabel, table, vehicle, {u"Wash"}, units);
        ASSERT_TRUE(fast.Ok());
        const Strings written = Log();
        EXPECT_EQ(written, PlainOrder(c.log, rows));
        ASSERT_EQ(static_cast<size_t>(fast.rows.Count()), written.size());
        for (int i = 0; i < fast.rows.Count(); ++i) {
            const HistoryRow plain = HistoryRowOf(written[static_cast<size_t>(i)], i, vehicle);
            const HistoryRow shown = fast.rows.Row(i);
            EXPECT_EQ(shown.position, i);
            EXPECT_EQ(shown.image, plain.image);
            for (int column = history_column::kEntryType; column < history_column::kEnd; ++column)
                EXPECT_EQ(shown.Text(column), plain.Text(column)) << i << " " << column;
        }

        WriteLog(kLabelFile, c.log);
        const LogRewriteResult whole = RewriteVehicleLog(kLabel, rows, vehicle, {u"Wash"}, units);
        ASSERT_TRUE(whole.Ok());
        EXPECT_EQ(Log(), written);
        EXPECT_EQ(fast.addedTypes, whole.addedTypes);
        EXPECT_EQ(fast.figures.currentEconomy, whole.figures.currentEconomy);
        EXPECT_EQ(fast.figures.averageEconomy, whole.figures.averageEconomy);
        EXPECT_EQ(fast.figures.oilChangeOdometer, whole.figures.oilChangeOdometer);
        EXPECT_EQ(fast.figures.transServiceDate, whole.figures.transServiceDate);
        EXPECT_EQ(fast.figures.hasCustom, whole.figures.hasCustom);
        EXPECT_EQ(fast.figures.customOdometer, whole.figures.customOdometer);
    }
}

// A table filled before the log changed pairs and carries as its rows made whole do.
TEST_F(LogRewrite, AStaleTableGivesWhatItsRowsMadeWholeGive) {
    const Strings old = {Entry(Day2005(3, 1), 300, u"Wash"), Entry(Day2005(1, 1), 100, u"Fuel", 10),
                         Entry(Day2005(2, 1), 200, u"Parking"), Entry(Day2005(2, 1), 200, u"Parking"),
                         Entry(Day2005(1, 5), 150, u"Wash")};
    WriteLog(kLabelFile, old);
    const std::vector<HistoryRow> rows = Listed();
    HistoryTable table;
    ASSERT_TRUE(ReadHistoryTable(kLabel, vehicle, table));
    table.Erase(4);  // a list read in part
    std::vector<HistoryRow> partRows(rows.begin(), rows.end() - 1);
    // Since the fill an entry moved and one was added.
    Strings changed = old;
    std::swap(changed[2], changed[0]);
    changed.push_back(Entry(Day2005(1, 2), 120, u"Fuel", 12));

    WriteLog(kLabelFile, changed);
    const LogRewriteResult fast = RewriteVehicleLog(kLabel, table, vehicle, {}, units);
    ASSERT_TRUE(fast.Ok());
    const Strings written = Log();
    WriteLog(kLabelFile, changed);
    const LogRewriteResult whole = RewriteVehicleLog(kLabel, partRows, vehicle, {}, units);
    ASSERT_TRUE(whole.Ok());
    EXPECT_EQ(Log(), written);
    EXPECT_EQ(written.size(), changed.size());
    EXPECT_EQ(fast.recordsCarried, 2);
    EXPECT_EQ(whole.recordsCarried, 2);
}

TEST_F(LogRewrite, ARowWhoseRecordChangedAfterTheFillTakesTheFirstUnusedRecordWithItsFields) {
    WriteLog(kLabelFile, {Entry(Day2005(1, 1), 100, u"Fuel", 10), Entry(Day2005(1, 2), 200, u"Wash")});
    std::vector<HistoryRow> rows = Listed();
    // The Wash entry moved to the front of the log after the list was filled.
    WriteLog(kLabelFile, {Entry(Day2005(1, 2), 200, u"Wash"), Entry(Day2005(1, 1), 100, u"Fuel", 10),
                          Entry(Day2005(1, 3), 300, u"Unlisted")});
    ASSERT_TRUE(RewriteVehicleLog(kLabel, rows, vehicle, {}, units).Ok());
    const Strings log = Log();
    ASSERT_EQ(log.size(), 3u);  // the entry the list never showed is carried over
    EXPECT_EQ(TypeOf(log[0]), u"Fuel          ");
    EXPECT_EQ(TypeOf(log[1]), u"Wash          ");
    EXPECT_EQ(TypeOf(log[2]), u"Unlisted      ");
}

// The list holds fewer records than the log: its first fill failed ("Error 200!"), it was
// read in part, or entries were appended while History was open. Every record of the log
// that the list would show comes through, sorted in by its own key, and a second rewrite
// from the same list keeps the first one's log as .bak.
TEST_F(LogRewrite, RecordsTheListDoesNotHoldAreCarriedOverInOrder) {
    const Strings old = {Entry(Day2005(1, 3), 300, u"Wash"), Entry(Day2005(1, 1), 100, u"Fuel", 10),
                         log_test::DeletedRecord(), Entry(Day2005(1, 2), 200, u"Parking"),
                         Entry(Day2005(1, 2), 200, u"Parking", 0, 10, 0, u"second")};
    const Strings sorted = {old[1], WithOdometer(old[3], u"0000200.0"), WithOdometer(old[4], u"0000200.0"),
                            WithOdometer(old[0], u"0000300.0")};
    struct Case {
        const char* name;
        size_t listedRows;  // how many of the rows of a full fill the list holds
    } cases[] = {{"an empty list", 0}, {"a list read in part", 2}, {"a full list", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLog(kLabelFile, old);
        fs::remove(Sibling("bak"));
        std::vector<HistoryRow> rows = Listed();
        rows.resize(c.listedRows);
        const LogRewriteResult first = RewriteVehicleLog(kLabel, rows, vehicle, {}, units);
        ASSERT_TRUE(first.Ok());
        EXPECT_EQ(Log(), sorted);
        EXPECT_EQ(static_cast<size_t>(first.rows.Count()), sorted.size());
        EXPECT_EQ(first.recordsCarried, static_cast<int64_t>(4 - c.listedRows));
        const std::vector<uint8_t> afterFirst = Bytes("veh");
        ASSERT_TRUE(RewriteVehicleLog(kLabel, rows, vehicle, {}, units).Ok());
        EXPECT_EQ(Log(), sorted);
        EXPECT_EQ(Bytes("bak"), afterFirst);
    }
}

// A link planted under the temporary log's name is never written through: the file it
// leads to (here the vehicle database) stays as it was, and the log is rewritten.
TEST_F(LogRewrite, ALinkUnderTheTemporaryNameIsNotWrittenThrough) {
    WriteLog(kLabelFile, {Entry(Day2005(1, 2), 200, u"Wash"), Entry(Day2005(1, 1), 100, u"Fuel", 10)});
    const fs::path database = DeviceFile("My Documents/Motrix.dat");
    testing_support::WriteBytes(database, {1, 2, 3, 4});
    fs::create_symlink(database, Sibling("tmp"));
    ASSERT_TRUE(Rewrite().Ok());
    EXPECT_EQ(testing_support::ReadBytes(database), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(TypeOf(Log()[0]), u"Fuel          ");
    EXPECT_FALSE(fs::exists(fs::symlink_status(Sibling("tmp"))));
}

struct FigureCase {
    const char* name;
    std::vector<std::u16string> log;
    RewriteUnits units;
    double current;
    double average;  // the field's value afterwards (17.5 before)
    std::optional<double> oilOdometer;
    std::optional<double> transOdometer = {};
};

void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }

class RewriteFigures : public LogRewrite, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(RewriteFigures, ComeFromTheNewOrder) {
    const FigureCase& c = GetParam();
    WriteLog(kLabelFile, c.log);
    vehicle.AverageEconomy = 17.5;
    vehicle.CurrentEconomy = 9;
    vehicle.OilChangeOdometer = 11;
    vehicle.TransServiceOdometer = 13;
    vehicle.CustomName[0] = u"Brakes";
    vehicle.CustomName[1] = u"Fuel Filter";
    units = c.units;
    const LogRewriteResult r = Rewrite();
    ASSERT_TRUE(r.Ok());
    ApplyRewriteFigures(r.figures, vehicle);
    EXPECT_DOUBLE_EQ(vehicle.CurrentEconomy, c.current);
    EXPECT_DOUBLE_EQ(vehicle.AverageEconomy, c.average);
    EXPECT_DOUBLE_EQ(vehicle.OilChangeOdometer, c.oilOdometer.value_or(11));
    EXPECT_DOUBLE_EQ(vehicle.TransServiceOdometer, c.transOdometer.value_or(13));
    EXPECT_DOUBLE_EQ(vehicle.CustomOdometer[1], 0);  // Fuel Filter entries are fill-ups first
}

const std::time_t d1 = Day2005(1, 1), d2 = Day2005(1, 2), d3 = Day2005(1, 3);

INSTANTIATE_TEST_SUITE_P(
    Cases, RewriteFigures,
    ::testing::Values(
        // The first fill-up's quantity is not counted: 300 / 15 and 600 / 27.
        FigureCase{"three_fillups",
                   {Entry(d3, 1600, u"Fuel", 15), Entry(d1, 1000, u"Fuel", 10), Entry(d2, 1300, u"Fuel", 12)},
                   {},
                   20.00,
                   22.22,
                   {}},
        FigureCase{"single_fillup", {Entry(d1, 1000, u"Fuel", 10)}, {}, 0, 17.5, {}},
        // A fill-up at odometer 0 gives no distance, nor does the one after it.
        FigureCase{"odometer_zero",
                   {Entry(d1, 0, u"Fuel", 5), Entry(d2, 500, u"Fuel", 10), Entry(d3, 800, u"Fuel", 12)},
                   {},
                   25.00,
                   25.00,
                   {}},
        // Both identical fill-ups count: the second adds no distance but its fuel.
        FigureCase{"identical_fillups",
                   {Entry(d1, 1000, u"Fuel", 10), Entry(d2, 1300, u"Fuel", 12), Entry(d2, 1300, u"Fuel", 12)},
                   {},
                   0,
                   12.50,
                   {}},
        // A Fuel Filter repair counts as a fill-up of no fuel.
        FigureCase{"fuel_filter",
                   {Entry(d1, 1000, u"Fuel", 10), Entry(d2, 1300, u"Fuel", 12), Entry(d3, 1400, u"Fuel Filter")},
                   {},
                   0,
                   33.33,
                   {}},
        // Kilometres, litres, L/100km: 40 litres over 500 km.
        FigureCase{"litres_per_100km",
                   {Entry(d1, 1000, u"Fuel", 30, 1, 2), Entry(d2, 1500, u"Fuel", 40, 1, 2)},
                   {1, 2, 2},
                   8.00,
                   8.00,
                   {}},
        // Each quantity in its own measure: 600 miles on 40 litres and 10 gallons.
        FigureCase{"mixed_measures",
                   {Entry(d1, 1000, u"Fuel", 10), Entry(d2, 1300, u"Fuel", 40, 1, 2), Entry(d3, 1600, u"Fuel", 10)},
                   {},
                   30.00,
                   29.17,
                   {}},
        FigureCase{"mixed_measures_per_100km",
                   {Entry(d1, 1000, u"Fuel", 10), Entry(d2, 1300, u"Fuel", 40, 1, 2), Entry(d3, 1600, u"Fuel", 10)},
                   {0, 2, 0},
                   7.84,
                   8.06,
                   {}},
        // An imperial gallon is 1.2 US gallons for MPG, and a US gallon less for MPiG.
        FigureCase{"imperial_gallons_in_mpg",
                   {Entry(d1, 1000, u"Fuel", 10, 1, 1), Entry(d2, 1360, u"Fuel", 10, 1, 1)},
                   {},
                   29.98,
                   29.98,
                   {}},
        FigureCase{"us_gallons_in_mpig",
                   {Entry(d1, 1000, u"Fuel", 10), Entry(d2, 1360, u"Fuel", 12.0095, 1, 0)},
                   {0, 1, 0},
                   36.00,
                   36.00,
                   {}},
        // A fill-up without a known measure is taken in the fuel unit setting (litres here).
        FigureCase{
            "unknown_measure_in_the_fuel_unit",
            {Entry(d1, 1000, u"Fuel", 10), Entry(d2, 1300, u"Fuel", 37.8541, 1, 5), Entry(d3, 1600, u"Fuel", 10, 1, 0)},
            {0, 0, 2},
            30.00,
            30.00,
            {}},
        // The last entry with Service or Oil Change anywhere in its type is the oil change,
        // except a transmission service, which is its own.
        FigureCase{"service_trans",
                   {Entry(d1, 1000, u"Oil Change"), Entry(d2, 2000, u"Service Trans."), Entry(d3, 1500, u"Oil Change"),
                    Entry(d3, 1700, u"Trans Service")},
                   {},
                   0,
                   17.5,
                   1700,
                   2000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogRewrite, CustomRemindersTakeTheLastEntryThatStartsWithTheirName) {
    vehicle.CustomName[0] = u"Brakes";
    vehicle.CustomName[2] = u"Expense";  // the Expense rule comes first
    vehicle.CustomOdometer[2] = 77;
    WriteLog(kLabelFile, {Entry(Day2005(1, 3), 1500, u"Brakes Front"), Entry(Day2005(1, 2), 1200, u"Brakes"),
                          Entry(Day2005(1, 4), 1800, u"Front Brakes"), Entry(Day2005(1, 5), 1900, u"Expense")});
    const LogRewriteResult r = Rewrite();
    ASSERT_TRUE(r.Ok());
    ApplyRewriteFigures(r.figures, vehicle);
    EXPECT_EQ(vehicle.CustomOdometer[0], 1500);
    EXPECT_EQ(vehicle.CustomDate[0], static_cast<double>(Day2005(1, 3)));
    EXPECT_EQ(vehicle.CustomOdometer[2], 77);
}

TEST_F(LogRewrite, AppendsEachTypeInWhichNoListedTypeOccurs) {
    WriteLog(kLabelFile, {Entry(d1, 100, u"Brake Pads"), Entry(d2, 200, u"Fuel", 5), Entry(d3, 300, u"Fuel", 5),
                          Entry(Day2005(1, 4), 400, u"Eraseall")});
    EXPECT_EQ(Rewrite({u"Brake"}).addedTypes, (Strings{u"Brake", u"Fuel          ", u"Eraseall      "}));
    EXPECT_EQ(Rewrite().addedTypes, (Strings{u"Brake Pads    ", u"Fuel          ", u"Eraseall      "}));
}

// Faults injected at one file operation of the rewrite: each is reported, the log stays
// byte for byte as it was, and no temporary log is left behind.
struct FaultCase {
    const char* name;
    FileOperation operation;
    const char* file;  // the failing file's extension, or the prefix of a whole-file write's temporary
    RewriteFailure failure;
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class RewriteFaults : public LogRewrite, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RewriteFaults, LeaveTheLogAsItWas) {
    const FaultCase& c = GetParam();
    WriteLog(kLabelFile, {Entry(d2, 200, u"Wash"), Entry(d1, 100, u"Fuel", 10)});
    testing_support::WriteBytes(Sibling("bak"), {1, 2, 3});
    const std::vector<uint8_t> before = Bytes("veh");
    const std::vector<HistoryRow> rows = Listed();
    platform::SetFileFaultHook([&](FileOperation op, const fs::path& path) -> platform::FileError {
        const std::string name = path.filename().string();
        const bool link = c.operation == FileOperation::Link;
        // Should the failed link fall back to a copy, the copy fails too.
        if (link && op == FileOperation::Open && name.starts_with(".motrix-tmp-")) return {FileErrorCode::DiskFull};
        if (op == c.operation && (name.ends_with(std::string(".") + c.file) || link)) return {FileErrorCode::DiskFull};
        return {};
    });
    const LogRewriteResult r = RewriteVehicleLog(kLabel, rows, vehicle, {}, units);
    platform::SetFileFaultHook({});
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(platform::ToUtf8(RewriteFailureMessage(r)), c.message);
    EXPECT_EQ(Bytes("veh"), before);
    EXPECT_FALSE(fs::exists(Sibling("tmp")));
    EXPECT_EQ(r.rows.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RewriteFaults,
    ::testing::Values(FaultCase{"open_log", FileOperation::Open, "veh", RewriteFailure::OpenLog,
                                "ERROR 300!, There is not enough space on the disk."},
                      FaultCase{"create_tmp", FileOperation::Open, "tmp", RewriteFailure::CreateTemporary,
                                "ERROR 301!, There is not enough space on the disk."},
                      FaultCase{"write_tmp", FileOperation::Write, "tmp", RewriteFailure::WriteTemporary,
                                "ERROR 301!, There is not enough space on the disk."},
                      FaultCase{"flush_tmp", FileOperation::Flush, "tmp", RewriteFailure::WriteTemporary,
                                "ERROR 301!, There is not enough space on the disk."},
                      FaultCase{"delete_bak", FileOperation::Delete, "bak", RewriteFailure::KeepPrevious,
                                "ERROR 300!, There is not enough space on the disk."},
                      FaultCase{"keep_bak", FileOperation::Link, "veh", RewriteFailure::KeepPrevious,
                                "ERROR 300!, There is not enough space on the disk."},
                      FaultCase{"replace_log", FileOperation::Replace, "tmp", RewriteFailure::ReplaceLog,
                                "ERROR 301!, There is not enough space on the disk."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogRewrite, WithoutHardLinksTheBakIsACopy) {
    WriteLog(kLabelFile, {Entry(d2, 200, u"Wash"), Entry(d1, 100, u"Fuel", 10)});
    const std::vector<uint8_t> before = Bytes("veh");
    platform::SetFileFaultHook([](FileOperation op, const fs::path&) -> platform::FileError {
        return op == FileOperation::Link ? platform::FileError{FileErrorCode::AccessDenied} : platform::FileError{};
    });
    ASSERT_TRUE(Rewrite().Ok());
    EXPECT_EQ(Bytes("bak"), before);
    EXPECT_EQ(TypeOf(Log()[0]), u"Fuel          ");
}

// A stop (a crash, a pulled battery) before any one of the rewrite's file operations:
// the log that is left reads as the old log or as the new one, never as anything else.
TEST_F(LogRewrite, AStopAtAnyStepLeavesTheOldOrTheNewLog) {
    const Strings old = {Entry(d3, 300, u"Wash"), log_test::DeletedRecord(), Entry(d1, 100, u"Fuel", 10),
                         Entry(d2, 200, u"Oil Change")};
    WriteLog(kLabelFile, old);
    const std::vector<uint8_t> before = Bytes("veh");
    ASSERT_TRUE(Rewrite().Ok());
    const std::vector<uint8_t> after = Bytes("veh");
    ASSERT_NE(before, after);

    struct Stop {};
    bool stopped = true;
    int steps = 0;
    for (int stopAt = 1; stopped; ++stopAt) {
        WriteLog(kLabelFile, old);
        fs::remove(Sibling("bak"));
        fs::remove(Sibling("tmp"));
        const std::vector<HistoryRow> rows = Listed();
        int operation = 0;
        platform::SetFileFaultHook([&](FileOperation, const fs::path&) -> platform::FileError {
            if (++operation == stopAt) throw Stop{};
            return {};
        });
        stopped = false;
        try {
            RewriteVehicleLog(kLabel, rows, vehicle, {}, units);
        } catch (const Stop&) {
            stopped = true;
            ++steps;
        }
        platform::SetFileFaultHook({});
        const std::vector<uint8_t> left = Bytes("veh");
        EXPECT_TRUE(left == before || left == after) << "stopped before operation " << stopAt;
        if (!stopped) {
            EXPECT_EQ(left, after);
        }
        // Whatever the stop left (at most the named new log just before its rename), a
        // retry gives the new log and leaves no temporary log.
        ASSERT_TRUE(Rewrite().Ok()) << "stopped before operation " << stopAt;
        EXPECT_EQ(Bytes("veh"), after) << "stopped before operation " << stopAt;
        EXPECT_FALSE(fs::exists(Sibling("tmp"))) << "stopped before operation " << stopAt;
    }
    EXPECT_GE(steps, 6);  // open, create, write, flush, delete, link, replace were all stopped at
}

}  // namespace
