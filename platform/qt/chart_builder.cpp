#include "platform/qt/chart_builder.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace platform::qt {

namespace {

constexpr char kDateFormat[] = "MMM yyyy";
constexpr char kDayFormat[] = "d MMM";
constexpr double kShortSpan = 120 * 86400.0;  // seconds
// The value axis's figures before its ticks are chosen, kept on the axis.
constexpr char kLow[] = "motrixLow";
constexpr char kHigh[] = "motrixHigh";

QFont ChartFont(int scale, int pixels, bool bold = false) {
    QFont font = DialogFont(scale);
    font.setPixelSize(pixels * scale);
    font.setBold(bold);
    return font;
}

// The value axis of figures from `low` to `high`; FitChartLabels picks its ticks once
// the chart's height is known.
QValueAxis* ValueAxis(const ChartData& data, double low, double high, int scale) {
    auto* axis = new QValueAxis;
    if (low == high) {
        low -= 1;
        high += 1;
    }
    const double pad = (high - low) * 0.08;
    // Figures that cannot be negative keep the axis at 0 or above.
    axis->setProperty(kLow, low >= 0 ? std::max(0.0, low - pad) : low - pad);
    axis->setProperty(kHigh, high + pad);
    axis->setTitleText(ToQString(data.valueTitle));
    axis->setTitleFont(ChartFont(scale, 9));
    axis->setLabelsFont(ChartFont(scale, 9));
    return axis;
}

// A tick every 1, 2 or 5 times a power of ten, the ends on ticks, and no more ticks than
// `most`: Qt Charts writes "..." for labels closer than their own height.
void FitValueAxis(QValueAxis& axis, int most) {
    const double low = axis.property(kLow).toDouble(), high = axis.property(kHigh).toDouble();
    const double base = std::pow(10.0, std::floor(std::log10((high - low) / (most - 1))));
    double step = base, first = low, last = high;
    for (double times : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0}) {
        step = base * times;
        first = std::floor(low / step) * step;
        last = std::ceil(high / step) * step;
        if (std::lround((last - first) / step) + 1 <= most) break;
    }
    axis.setRange(first, last);
    axis.setTickCount(static_cast<int>(std::lround((last - first) / step)) + 1);
    // As many decimals as the step needs: prices in cents or tenths, economy in whole units.
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

void AddTimeLines(QChart& chart, const ChartData& data, int scale) {
    double left = INFINITY, right = -INFINITY, low = INFINITY, high = -INFINITY;
    for (const ChartLine& line : data.lines)
        for (const ChartPoint& p : line.points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
    auto* time = new QDateTimeAxis;
    // A fortnight either side, so that the first and last points are not on the frame.
    constexpr double kMargin = 14 * 86400.0;
    // Months name the ticks of a long span; a few months' span needs the days.
    time->setFormat(right - left < kShortSpan ? QString::fromLatin1(kDayFormat) : QString::fromLatin1(kDateFormat));
    time->setLabelsFont(ChartFont(scale, 9));
    time->setRange(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(left - kMargin)),
                   QDateTime::fromSecsSinceEpoch(static_cast<qint64>(right + kMargin)));
    QValueAxis* values = ValueAxis(data, low, high, scale);
    chart.addAxis(time, Qt::AlignBottom);
    chart.addAxis(values, Qt::AlignLeft);
    for (const ChartLine& line : data.lines) {
        auto* series = new QLineSeries;
        series->setName(ToQString(line.name));
        QPen pen(ToQColor(line.color), 2.0 * scale);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        series->setPen(pen);
        series->setPointsVisible(line.markers);
        series->setMarkerSize(3.5 * scale);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(line.points.size()));
        // The time axis counts milliseconds.
        for (const ChartPoint& p : line.points) points.append(QPointF(p.x * 1000.0, p.y));
        series->replace(points);
        chart.addSeries(series);
        series->attachAxis(time);
        series->attachAxis(values);
    }
}

void AddStackedBars(QChart& chart, const ChartData& data, int scale) {
    auto* series = new QStackedBarSeries;
    double high = 0;
    std::vector<double> stacks(data.categories.size(), 0.0);
    for (const ChartBarSet& set : data.bars) {
        auto* bars = new QBarSet(ToQString(set.name));
        bars->setColor(ToQColor(set.color));
        bars->setBorderColor(ToQColor(set.color));
        for (size_t i = 0; i < data.categories.size(); ++i) {
            const double v = i < set.values.size() ? set.values[i] : 0.0;
            bars->append(v);
            stacks[i] += v;
        }
        series->append(bars);
    }
    for (double s : stacks) high = std::max(high, s);
    series->setBarWidth(0.8);
    // A value axis along the months, labelled by FitChartLabels: a category axis would
    // write every month's name, which do not fit side by side.
    auto* months = new QCategoryAxis;
    months->setLabelsFont(ChartFont(scale, 9));
    months->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    months->setGridLineVisible(false);
    months->setRange(-0.5, static_cast<double>(data.categories.size()) - 0.5);
    QValueAxis* values = ValueAxis(data, 0, high, scale);
    chart.addAxis(months, Qt::AlignBottom);
    chart.addAxis(values, Qt::AlignLeft);
    chart.addSeries(series);
    series->attachAxis(months);
    series->attachAxis(values);
}

// The text a chart without anything to draw shows in the middle of its plot area.
void AddEmptyText(QChart& chart, const ChartData& data, int scale) {
    auto* text = new QGraphicsSimpleTextItem(ToQString(data.emptyText), &chart);
    text->setFont(ChartFont(scale, 10));
    text->setBrush(QColor(0x60, 0x60, 0x60));
    auto place = [&chart, text] {
        const QRectF area = chart.plotArea();
        const QRectF box = text->boundingRect();
        text->setPos(area.center() - QPointF(box.width() / 2, box.height() / 2));
    };
    QObject::connect(&chart, &QChart::plotAreaChanged, &chart, place);
    place();
}

}  // namespace

QChart* BuildChart(const ChartData& data, int scale) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 2, 2, 2) * scale);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setTitle(ToQString(data.title));
    chart->setTitleFont(ChartFont(scale, 11, true));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(ChartFont(scale, 9));
    if (data.Empty()) {
        chart->legend()->hide();
        AddEmptyText(*chart, data, scale);
        return chart;
    }
    if (data.kind == ChartKind::StackedBars) AddStackedBars(*chart, data, scale);
    else AddTimeLines(*chart, data, scale);
    return chart;
}

void FitChartLabels(QChart& chart, const ChartData& data, int scale, QSize size) {
    if (data.Empty()) return;
    const QFontMetrics metrics(ChartFont(scale, 9));
    // The plot's height is the chart's less its title, legend, time labels and margins,
    // about 70 pixels a scale; a value label needs twice its height to itself.
    const int rows = std::max(2, (size.height() - 70 * scale) / (2 * metrics.height()) + 1);
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical))
        if (auto* values = qobject_cast<QValueAxis*>(axis)) FitValueAxis(*values, rows);
    const int width = size.width();
    // The plot is the chart less the value axis and the margins, about 50 pixels a scale.
    const int plot = std::max(1, width - 50 * scale);
    const int gap = 10 * scale;
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal)) {
        if (auto* time = qobject_cast<QDateTimeAxis*>(axis)) {
            const int label = metrics.horizontalAdvance(QStringLiteral("May 2026")) + gap;
            // No more ticks than the span has months (or, for a short span, weeks), so no
            // two ticks carry the same label.
            const double days = static_cast<double>(time->min().daysTo(time->max()));
            const int apart = time->format() == QLatin1String(kDayFormat) ? 7 : 31;
            const int most = std::max(2, static_cast<int>(days / apart) + 1);
            time->setTickCount(std::clamp(plot / label, 2, std::min(7, most)));
        } else if (auto* months = qobject_cast<QCategoryAxis*>(axis)) {
            const int n = static_cast<int>(data.categories.size());
            int label = 0;
            for (const std::u16string& c : data.categories)
                label = std::max(label, metrics.horizontalAdvance(ToQString(c)));
            label += gap;
            // Every month, or every 2nd, 3rd, 4th, 6th or 12th, or whole years beyond that.
            int step = 1;
            for (int s : {1, 2, 3, 4, 6, 12, 24, 36, 60, 120}) {
                step = s;
                if (static_cast<long long>(label) * ((n + s - 1) / s) <= plot) break;
            }
            for (const QString& existing : months->categoriesLabels()) months->remove(existing);
            months->setStartValue(-0.5);
            // A label is centred under its bar; one that would run over the right end is left out.
            const double bar = static_cast<double>(plot) / n;
            for (int i = 0; i < n; i += step) {
                if (i > 0 && (i + 0.5) * bar + (label - gap) / 2.0 > plot) break;
                months->append(ToQString(data.categories[static_cast<size_t>(i)]), i);
            }
        }
    }
}

}  // namespace platform::qt
