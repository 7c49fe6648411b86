/*
 * Tests the vehicle database file. A fixture with three vehicles must load field for field and
 * save back byte for byte, and every field must survive a save and load. Truncated files, flipped
 * bytes and trailing bytes must fail or load without a crash. A damaged file is kept beside the
 * database as Motrix.dat.damaged, and a failed save reports error 100. The Database fixture places
 * files under a device folder through DeviceFile, and its tests queue message-box answers and read
 * back the messages shown. Steps that need a file size limit or lost privileges run in a child
 * process, so the limit or the lost rights stay out of the rest of the run.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <cmath>
#include <csignal>
#include <fstream>
#include <optional>
#include <type_traits>

#include "support/child_process.h"
#include "support/program_test.h"
#include "vehicles/database.h"

using namespace platform;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// MOTRIX_FIXTURES is a build-time folder; the fixture file holds the three vehicles the first test
// checks.
const std::filesystem::path kFixture = std::filesystem::path(MOTRIX_FIXTURES) / "three_vehicles.dat";

// The first vehicle of the fixture, as tests/fixtures/make_database.py writes it.
COdometerItem Honda() {
    // Values are picked to reach edge cases: CRLF inside text, an empty custom name, -0.0, and the
    // largest and smallest 32-bit ints in the spares. SpareText[1] keeps its default.
    COdometerItem r;
    r.Year = 2004;
    r.Make = u"Honda";
    r.Model = u"Civic";
    r.Vin = u"1HGEM21504L000001";
    r.Plate = u"ABC123";
    r.Insurance = u"Acme Mutual\r\nPolicy 55-1234";
    r.Odometer = 45123.4;
    r.OilChangeOdometer = 42000;
    r.OilChangeDate = 1078488000;
    r.TuneUpOdometer = 30000;
    r.TireRotateOdometer = 40000.5;
    r.TransServiceOdometer = 15000;
    r.TransServiceDate = 1041379200;
    // Five entries per array, copied by index into the record's five custom slots by the loop
    // below.
    const double customOdometer[] = {41000, 0, 12.5, 0, 99999.9};
    const double customDate[] = {1070000000, 0, 1, 0, 2000000000};
    const char16_t* customName[] = {u"Wipers", u"", u"Air Filter", u"Coolant", u"Brakes"};
    const double customDistance[] = {12000, 0, 15000, 50000, 25000};
    const int customDays[] = {365, 0, 0, 999, 180};
    for (int i = 0; i < 5; ++i) {
        r.CustomOdometer[i] = customOdometer[i];
        r.CustomDate[i] = customDate[i];
        r.CustomName[i] = customName[i];
        r.CustomDistance[i] = customDistance[i];
        r.CustomDays[i] = customDays[i];
    }
    r.OilChangeDistance = 3000;
    r.OilChangeDays = 90;
    r.TuneUpDistance = 30000;
    r.TireRotateDistance = 7500;
    r.TransServiceDistance = 60000;
    r.TransServiceDays = 730;
    r.CustomSpare1 = 1;
    r.CustomSpare2 = -2;
    // 2147483647 is the largest 32-bit int.
    r.CustomSpare3 = 2147483647;
    // -0.0 compares equal to 0.0, so the test checks its sign bit separately with signbit.
    r.CustomSpare4 = -0.0;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int; the result
    // is the smallest int.
    r.CustomSpare5 = -2147483647 - 1;
    r.CurrentEconomy = 31.25;
    r.AverageEconomy = 29.875;
    r.SpareText[0] = u"spare one";
    r.SpareText[2] = u"spare three";
    r.SpareValue[0] = 1.5;
    r.SpareValue[1] = -7.25;
    r.SpareValue[2] = -1.0;
    r.Notes = u"Bought used.\r\nSecond owner.";
    return r;
}

class Database : public testing_support::DeviceTest {
protected:
    std::filesystem::path DatabaseFile() const { return DeviceFile("My Documents/Motrix.dat"); }
    // With default options copy_file throws if the target already exists, so a test installs the
    // fixture at most once.
    void InstallFixture() { std::filesystem::copy_file(kFixture, DatabaseFile()); }
};

TEST_F(Database, TheFixtureLoadsFieldForFieldAndSavesByteForByte) {
    InstallFixture();
    COdometerDocument document;
    ASSERT_EQ(LoadDatabase(document), LoadOutcome::Loaded);
    ASSERT_EQ(document.Vehicles.size(), 3u);
    EXPECT_TRUE(*document.Vehicles[0] == Honda());
    // The record comparison above cannot tell -0.0 from 0.0, so the stored sign must be checked on
    // its own.
    EXPECT_EQ(std::signbit(document.Vehicles[0]->CustomSpare4), true);

    const COdometerItem& ford = *document.Vehicles[1];
    EXPECT_EQ(ford.SpareNumber, -5);
    EXPECT_EQ(ford.Make, u"Ford \u00c9");
    EXPECT_EQ(ford.Insurance.size(), 300u);  // longer than 255: the word length tier
    EXPECT_EQ(ford.Insurance.substr(0, 5), u"Caf\u00e9 ");
    EXPECT_NE(ford.Notes.find(u"\U0001F697\U0001F527"), std::u16string::npos);
    EXPECT_EQ(ford.Odometer, 9999999.9);
    EXPECT_EQ(ford.SpareValue[2], -1.0);
    EXPECT_EQ(VehicleLabel(ford), u"1999 Ford \u00c9 - \u00d6L-9");
    // The label is year, make, " - ", then plate. An empty plate leaves the trailing "1800 Z - ".
    EXPECT_EQ(VehicleLabel(*document.Vehicles[2]), u"1800 Z - ");

    ASSERT_EQ(document.AddedRepairTypes.size(), 3u);
    EXPECT_EQ(document.AddedRepairTypes[1], u"Detailing \u00e9");
    // A repair type of exactly 255 code units sits on the edge of the short length form.
    EXPECT_EQ(document.AddedRepairTypes[2], std::u16string(255, u'x'));

    // The file is removed first, so the bytes compared afterwards come from this save alone.
    std::filesystem::remove(DatabaseFile());
    ASSERT_TRUE(SaveDatabase(document));
    EXPECT_EQ(ReadBytes(DatabaseFile()), ReadBytes(kFixture));
}

TEST_F(Database, EveryFieldRoundTrips) {
    // Give every field a value of its own, so that a swapped or skipped field shows.
    COdometerDocument document;
    for (int v = 0; v < 2; ++v) {
        auto item = std::make_unique<COdometerItem>();
        // n starts at 1 for the first vehicle and at 101 for the second, and steps once per field.
        // The first field, if a double, gets 1.25; an int second field gets -2. No two fields
        // share a value.
        int n = 1 + 100 * v;
        ForEachField(*item, [&](std::string_view name, auto& field) {
            using T = std::decay_t<decltype(field)>;
            // The suffix adds a non-ASCII letter and a character needing a surrogate pair.
            if constexpr (std::is_same_v<T, std::u16string>) field = FromUtf8(name) + u" \u00e9\U0001F697";
            else if constexpr (std::is_same_v<T, double>) field = n + 0.25;
            else field = -n;
            ++n;
        });
        document.Vehicles.push_back(std::move(item));
    }
    document.AddedRepairTypes = {u"One", u""};
    ASSERT_TRUE(SaveDatabase(document));
    COdometerDocument loaded;
    ASSERT_EQ(LoadDatabase(loaded), LoadOutcome::Loaded);
    ASSERT_EQ(loaded.Vehicles.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(*loaded.Vehicles[i] == *document.Vehicles[i]);
    EXPECT_EQ(loaded.AddedRepairTypes, document.AddedRepairTypes);
    int fields = 0;
    ForEachField(*loaded.Vehicles[0], [&](std::string_view, const auto&) { ++fields; });
    // The count of visited fields must match kFieldCount, so a field ForEachField skips would show
    // here.
    EXPECT_EQ(fields, COdometerItem::kFieldCount);
}

TEST_F(Database, LoadingReplacesRecordsAndTheAddedTypes) {
    COdometerDocument empty;
    empty.AddedRepairTypes = {u"Wash"};
    ASSERT_TRUE(SaveDatabase(empty));
    // The exact bytes of a document with no vehicles and one added repair type.
    EXPECT_EQ(ReadBytes(DatabaseFile()),
              (std::vector<uint8_t>{0, 0, 1, 0, 0xFF, 0xFE, 0xFF, 4, 'W', 0, 'a', 0, 's', 0, 'h', 0}));

    COdometerDocument document;
    document.AddVehicle(std::make_unique<COdometerItem>());  // added since the last save
    document.AddedRepairTypes = {u"Old", u"Older"};
    // DeleteContents clears only the vehicles; the load below must replace both the vehicles and
    // the added types.
    document.DeleteContents();
    EXPECT_TRUE(document.Vehicles.empty());
    EXPECT_EQ(document.AddedRepairTypes.size(), 2u);  // survives DeleteContents
    document.AddVehicle(std::make_unique<COdometerItem>());
    ASSERT_EQ(LoadDatabase(document), LoadOutcome::Loaded);
    EXPECT_TRUE(document.Vehicles.empty());
    EXPECT_EQ(document.AddedRepairTypes, std::vector<std::u16string>{u"Wash"});
}

TEST_F(Database, ANewRecordStartsEmptyWithTheLastSpareValueAtMinusOne) {
    const COdometerItem r;
    EXPECT_EQ(r.Year, 0);
    EXPECT_TRUE(r.Make.empty());
    EXPECT_EQ(r.SpareValue[0], 0);
    EXPECT_EQ(r.SpareValue[2], -1.0);
    COdometerItem honda;
    honda.Year = 2004;
    honda.Make = u"Honda";
    honda.Plate = u"ABC123";
    EXPECT_EQ(VehicleLabel(honda), u"2004 Honda - ABC123");
}

TEST_F(Database, AMissingDatabaseIsReportedAndTheDocumentKept) {
    COdometerDocument document;
    document.AddVehicle(std::make_unique<COdometerItem>()).Make = u"Kept";
    // One OK is queued for the one error message the load shows.
    answers.push_back(IDOK);
    EXPECT_FALSE(DatabaseExists());
    // CannotOpen leaves the document as it was; the vehicle added above must still be there.
    EXPECT_EQ(LoadDatabase(document), LoadOutcome::CannotOpen);
    EXPECT_EQ(messages, std::vector<std::u16string>{u"ERROR 102 ! Unable to open database"});
    ASSERT_EQ(document.Vehicles.size(), 1u);
    EXPECT_EQ(document.Vehicles[0]->Make, u"Kept");
}

TEST_F(Database, EveryTruncationAndDamageFailsCleanly) {
    const std::vector<uint8_t> good = ReadBytes(kFixture);
    // Every proper prefix, from length 0 up to one byte short of the whole file, must fail with a
    // non-empty error.
    for (size_t length = 0; length < good.size(); ++length) {
        // Every count and length is explicit, so every cut is noticed.
        COdometerDocument document;
        std::string error;
        EXPECT_FALSE(LoadDocument(std::span(good.data(), length), document, error)) << length;
        EXPECT_FALSE(error.empty());
    }
    // A flipped byte anywhere either fails or loads a document that survives its own
    // round trip; it never crashes.
    for (size_t at = 0; at < good.size(); ++at) {
        // Each byte is inverted in turn; loads that fail are skipped.
        std::vector<uint8_t> bad = good;
        bad[at] ^= 0xFF;
        COdometerDocument document, again;
        std::string error;
        if (!LoadDocument(bad, document, error)) continue;
        // A document that loads must store, reload and store again to the same bytes.
        const std::vector<uint8_t> stored = StoreDocument(document);
        ASSERT_TRUE(LoadDocument(stored, again, error)) << at;
        EXPECT_TRUE(StoreDocument(again) == stored) << at;
    }
}

TEST_F(Database, ADamagedDatabaseIsKeptAndNeverReplacedByLess) {
    std::vector<uint8_t> damaged = ReadBytes(kFixture);
    // Half of the fixture is a file cut in the middle of its data.
    damaged.resize(damaged.size() / 2);
    WriteBytes(DatabaseFile(), damaged);
    COdometerDocument document;
    document.AddVehicle(std::make_unique<COdometerItem>()).Make = u"Before";
    // Exactly one answer is queued; the second load below must show no message of its own.
    answers = {IDOK};
    EXPECT_EQ(LoadDatabase(document), LoadOutcome::Damaged);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(ToUtf8(messages[0]).find("damaged"), std::string::npos);
    EXPECT_NE(ToUtf8(messages[0]).find("Motrix.dat.damaged"), std::string::npos);
    ASSERT_EQ(document.Vehicles.size(), 1u);
    EXPECT_EQ(document.Vehicles[0]->Make, u"Before");
    EXPECT_EQ(ReadBytes(DatabaseFile()), damaged);
    EXPECT_EQ(ReadBytes(DeviceFile("My Documents/Motrix.dat.damaged")), damaged);
    // A second refresh over the same damage tells nothing new and keeps no second copy.
    EXPECT_EQ(LoadDatabase(document), LoadOutcome::Damaged);
    EXPECT_EQ(messages.size(), 1u);
    // A second load over the same damage must not make a numbered second copy.
    EXPECT_FALSE(std::filesystem::exists(DeviceFile("My Documents/Motrix.dat.damaged2")));
    // Saving now writes over the damaged file, whose bytes are safe beside it.
    ASSERT_TRUE(SaveDatabase(document));
    EXPECT_EQ(ReadBytes(DeviceFile("My Documents/Motrix.dat.damaged")), damaged);
}

TEST_F(Database, ADamagedDatabaseIsKeptEvenWhenNothingCanBeWritten) {
    // A file size limit stands in for a full disk: no copy of the file could be made.
    std::vector<uint8_t> damaged = ReadBytes(kFixture);
    damaged.resize(damaged.size() - 1);
    WriteBytes(DatabaseFile(), damaged);
    // setrlimit applies only to the child. SIGXFSZ is ignored so that a write past 16 bytes fails
    // with an error rather than killing the child. The child returns the first message it showed.
    const std::string answer = testing_support::RunInChild([this] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        answers = {IDOK};
        COdometerDocument document;
        LoadDatabase(document);
        return messages.empty() ? std::string() : ToUtf8(messages[0]);
    });
    // The message must still name the kept copy, and the copy must hold the damaged bytes although
    // no file over 16 bytes could be written.
    EXPECT_NE(answer.find("A copy of it was kept as My Documents\\Motrix.dat.damaged."), std::string::npos) << answer;
    EXPECT_EQ(ReadBytes(DeviceFile("My Documents/Motrix.dat.damaged")), damaged);
    // A save replaces the database; the kept bytes stay as they were.
    COdometerDocument empty;
    ASSERT_TRUE(SaveDatabase(empty));
    EXPECT_EQ(ReadBytes(DeviceFile("My Documents/Motrix.dat.damaged")), damaged);
    EXPECT_NE(ReadBytes(DatabaseFile()), damaged);
}

TEST_F(Database, BytesAfterAWholeDocumentAreDamage) {
    const std::vector<uint8_t> good = ReadBytes(kFixture);
    // Each tail follows a complete document. For "a few bytes" the expected error reads "3 bytes
    // follow the end of the document at byte N", where N is the fixture's size.
    const std::pair<const char*, std::vector<uint8_t>> tails[] = {
        {"one zero byte", {0}},
        {"a few bytes", {'x', 'y', 'z'}},
        {"a second document", good},
    };
    for (const auto& [what, tail] : tails) {
        SCOPED_TRACE(what);
        std::vector<uint8_t> bytes = good;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        COdometerDocument document;
        std::string error;
        EXPECT_FALSE(LoadDocument(bytes, document, error));
        EXPECT_EQ(error, std::to_string(tail.size()) + " bytes follow the end of the document at byte " +
                             std::to_string(good.size()));

        // The program tells it as damage and keeps the file beside it, as for any damage.
        WriteBytes(DatabaseFile(), bytes);
        // The copy from the previous case is removed, so the check below sees this case's copy.
        std::filesystem::remove(DeviceFile("My Documents/Motrix.dat.damaged"));
        COdometerDocument shown;
        shown.AddVehicle(std::make_unique<COdometerItem>()).Make = u"Before";
        answers = {IDOK};
        messages.clear();
        EXPECT_EQ(LoadDatabase(shown), LoadOutcome::Damaged);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(ToUtf8(messages[0]).find("bytes follow the end of the document"), std::string::npos);
        ASSERT_EQ(shown.Vehicles.size(), 1u);
        EXPECT_EQ(shown.Vehicles[0]->Make, u"Before");
        EXPECT_EQ(ReadBytes(DeviceFile("My Documents/Motrix.dat.damaged")), bytes);
    }
}

TEST_F(Database, AFailedSaveReportsError100AndKeepsTheFile) {
    InstallFixture();
    const auto before = ReadBytes(DatabaseFile());
    // A folder where the temporary file must go cannot be written: remove it.
    std::filesystem::rename(DeviceFile("My Documents"), DeviceFile("Elsewhere"));
    answers.push_back(IDOK);
    COdometerDocument document;
    EXPECT_FALSE(SaveDatabase(document));
    EXPECT_EQ(messages, std::vector<std::u16string>{u"Error 100! Unable to open database. Contact Tripwell Support."});
    EXPECT_EQ(ReadBytes(DeviceFile("Elsewhere/Motrix.dat")), before);
}

TEST_F(Database, AReadOnlyDatabaseIsNotReplaced) {
    InstallFixture();
    ::chmod(DatabaseFile().c_str(), 0444);
    const std::string answer = testing_support::RunUnprivileged(Device(), [this] {
        answers = {IDOK};
        COdometerDocument document;
        const bool saved = SaveDatabase(document);
        return std::string(saved ? "saved" : "refused") + (messages.empty() ? "" : " " + ToUtf8(messages[0]));
    });
    EXPECT_EQ(answer, "refused Error 100! Unable to open database. Contact Tripwell Support.");
    // The refused save must leave the fixture's bytes untouched.
    EXPECT_EQ(ReadBytes(DatabaseFile()), ReadBytes(kFixture));
}

}  // namespace

// The dashboard's reload: the file is read again whenever it is another file, changed in
// place, or the caller has let go of what it read; otherwise the document stands untouched.
TEST_F(Database, AReloadReadsTheFileOnlyWhenItChanged) {
    InstallFixture();
    COdometerDocument document;
    std::optional<platform::FileIdentity> loadedFrom;
    bool reread = false;
    // The first call has no identity to compare with, so it must read and record where it read
    // from.
    ASSERT_EQ(LoadDatabaseIfChanged(document, loadedFrom, reread), LoadOutcome::Loaded);
    EXPECT_TRUE(reread);
    ASSERT_TRUE(loadedFrom.has_value());
    ASSERT_EQ(document.Vehicles.size(), 3u);
    const COdometerItem* first = document.Vehicles[0].get();

    // The same file unchanged: no read, and the very same vehicle objects stay.
    ASSERT_EQ(LoadDatabaseIfChanged(document, loadedFrom, reread), LoadOutcome::Loaded);
    EXPECT_FALSE(reread);
    EXPECT_EQ(document.Vehicles[0].get(), first);

    // Let go of by the caller, as after a command: read again.
    loadedFrom.reset();
    ASSERT_EQ(LoadDatabaseIfChanged(document, loadedFrom, reread), LoadOutcome::Loaded);
    EXPECT_TRUE(reread);
    EXPECT_NE(document.Vehicles[0].get(), first);

    // Replaced by a save, as the program writes it.
    COdometerDocument other;
    other.AddVehicle(std::make_unique<COdometerItem>()).Make = u"Saved";
    // A save writes a new file, so its identity differs from the one recorded.
    ASSERT_TRUE(SaveDatabase(other));
    ASSERT_EQ(LoadDatabaseIfChanged(document, loadedFrom, reread), LoadOutcome::Loaded);
    EXPECT_TRUE(reread);
    ASSERT_EQ(document.Vehicles.size(), 1u);
    EXPECT_EQ(document.Vehicles[0]->Make, u"Saved");

    // Rewritten in place by another program with bytes of the same length: the time of the
    // change is set apart from the one read, as any later write leaves it.
    other.Vehicles[0]->Make = u"Other";
    std::vector<uint8_t> bytes = StoreDocument(other);
    {
        // Opening with in and out does not truncate, so the same-length bytes overwrite the file
        // in place.
        std::ofstream out(DatabaseFile(), std::ios::binary | std::ios::in | std::ios::out);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // UTIME_OMIT leaves the access time alone. The modification time is set to five seconds past
    // the second of the recorded time, so the reload sees a change even though size and identity
    // stay the same.
    const timespec later[2] = {{0, UTIME_OMIT}, {loadedFrom->modifiedNs / 1000000000 + 5, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, DatabaseFile().c_str(), later, 0), 0);
    ASSERT_EQ(LoadDatabaseIfChanged(document, loadedFrom, reread), LoadOutcome::Loaded);
    EXPECT_TRUE(reread);
    EXPECT_EQ(document.Vehicles[0]->Make, u"Other");

    // A damaged file is read at every load, and nothing is kept of it.
    std::filesystem::resize_file(DatabaseFile(), bytes.size() / 2);
    answers.push_back(IDOK);
    // A damaged load clears loadedFrom, so the next call reads again, and the document keeps what
    // it held.
    EXPECT_EQ(LoadDatabaseIfChanged(document, loadedFrom, reread), LoadOutcome::Damaged);
    EXPECT_FALSE(loadedFrom.has_value());
    EXPECT_EQ(document.Vehicles[0]->Make, u"Other");
}
