// The Charts screen on the command line: one chart as an SVG file, and the table of the
// log's figures as JSON.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/chart_output.h"
#include "cli/cli_database.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "history/chart_pictures.h"
#include "history/chart_series.h"
#include "platform/text.h"
#include "vehicles/settings.h"

namespace cli {

namespace {

ChartSvgWriter g_chartWriter = nullptr;

// The size of a written chart, in pixels: a page's width, in the proportions of the screen's charts.
constexpr int kSvgWidth = 800;
constexpr int kSvgHeight = 500;

// The vehicle's series in the units of the settings; false (and a message) when the
// database, the settings or the log cannot be read or no vehicle has the label.
bool SeriesOf(const std::string& label, ChartSeries& series) {
    COdometerDocument document;
    if (!ReadDatabase(DeviceDatabaseFile(), document)) return false;
    if (!FindVehicle(document, label)) return false;
    if (!LoadSettingsReadOnly()) return false;
    platform::FileError error;
    if (!ComputeChartSeries(platform::FromUtf8(label), {g_nDistanceUnit, g_nEconomyUnit, g_nFuelUnit}, series,
                            &error)) {
        std::fprintf(stderr, "motrix-cli: cannot read the log of '%s': %s\n", label.c_str(),
                     platform::ToUtf8(error.Description()).c_str());
        return false;
    }
    return true;
}

int Chart(const std::vector<std::string>& args) {
    if (args.size() != 4 || args[2] != "--svg") return kUsageError;
    const std::optional<ChartName> name = ChartNameOf(args[1]);
    if (!name) {
        std::fprintf(stderr, "motrix-cli: no chart is called '%s' (economy, spending or price)\n", args[1].c_str());
        return kUsageError;
    }
    if (!g_chartWriter) {
        std::fprintf(stderr, "motrix-cli: this build draws no charts (it was built without Qt)\n");
        return kFailure;
    }
    ChartSeries series;
    if (!SeriesOf(args[0], series)) return kFailure;
    std::u16string error;
    if (!g_chartWriter(ChartOf(*name, series), kSvgWidth, kSvgHeight, args[3], error)) {
        std::fprintf(stderr, "motrix-cli: cannot write %s: %s\n", args[3].c_str(), platform::ToUtf8(error).c_str());
        return kFailure;
    }
    // The line the screen shows under the chart.
    const std::u16string note = *name == ChartName::Economy ? EconomyNote(series)
                                : *name == ChartName::Price ? PriceNote(series)
                                                            : SpendingNote(series);
    if (!note.empty()) std::cout << platform::ToUtf8(note) << "\n";
    return kOk;
}

nlohmann::ordered_json Optional(const std::optional<double>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json FiguresToJson(const LogFigures& f) {
    nlohmann::ordered_json out;
    out["distance"] = f.distance;
    out["fuel"] = f.fuel;
    out["spent"] = f.spent;
    out["costPer100"] = Optional(f.costPer100);
    out["bestEconomy"] = Optional(f.best);
    out["worstEconomy"] = Optional(f.worst);
    return out;
}

std::string MonthText(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", YearOfMonth(index), MonthOfMonth(index));
    return text;
}

int Stats(const std::vector<std::string>& args) {
    if (args.size() != 1) return kUsageError;
    ChartSeries series;
    if (!SeriesOf(args[0], series)) return kFailure;
    const ChartUnits& u = series.units;
    nlohmann::ordered_json out;
    out["vehicle"] = args[0];
    out["units"] = {{"distance", platform::ToUtf8(DistanceUnitName(u.distance))},
                    {"fuel", platform::ToUtf8(FuelUnitName(u.fuel))},
                    {"economy", platform::ToUtf8(EconomyUnitName(u.economy))}};
    out["entries"] = series.entries;
    out["wholeLog"] = FiguresToJson(series.whole);
    // Distance over fuel of the intervals that have a figure (partial fills in the next full one's).
    out["averageEconomy"] = Optional(series.averageEconomy);
    // The twelve months that end with the newest entry's month.
    if (series.months.empty()) out["last12Months"] = nullptr;
    else
        out["last12Months"] = {{"from", MonthText(series.recentFirstMonth)}, {"to", MonthText(series.recentLastMonth)}};
    out["recent"] = FiguresToJson(series.recent);
    const SkippedEconomy& e = series.economySkipped;
    const SkippedPrices& p = series.pricesSkipped;
    out["economyNotPlotted"] = {{"firstFillUp", e.firstFillUp},       {"noQuantity", e.noQuantity},
                                {"odometerNotAbove", e.odometerBack}, {"noFormula", e.noFormula},
                                {"partialFill", e.partial},           {"afterMissedFillUps", e.afterMissed}};
    out["priceNotPlotted"] = {
        {"noQuantity", p.noQuantity}, {"noPrice", p.noPrice}, {"unknownMeasure", p.unknownMeasure}};
    std::cout << out.dump(2) << "\n";
    return kOk;
}

}  // namespace

void SetChartSvgWriter(ChartSvgWriter writer) { g_chartWriter = writer; }

extern const std::vector<Command> kChartCommands = {
    {"chart", "chart LABEL KIND --svg FILE", "write a vehicle's chart (economy, spending or price) as SVG", Chart},
    {"stats", "stats LABEL", "print the figures of a vehicle's log, whole and last 12 months, as JSON", Stats},
};

}  // namespace cli
