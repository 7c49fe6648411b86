// The floor for History with a long log: a bare Qt table view of the same rows read from
// the same file. It reads the log whole, notes the records whose date is above zero, and
// shows them through a model that makes a cell's text from the record's bytes when the
// view asks for it, with the date in the locale's short form. At the first paint of the
// table it prints what it took and ends:
//
//   motrix-bench-bare-table LOG.veh
//   -> "<wall seconds> <cpu seconds> <peak resident MiB> <rows>"
#include <time.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRecordChars = 149;
constexpr int kRecordBytes = 2 * kRecordChars;
// Where each shown column's field lies in a record (start, length), in the list's order.
constexpr int kFields[][2] = {{21, 14}, {11, 9}, {0, 10}, {56, 10}, {36, 9}, {148, 1}, {46, 9}, {67, 80}};

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

class LogModel : public QAbstractTableModel {
public:
    explicit LogModel(QByteArray bytes) : m_bytes(std::move(bytes)) {
        const qsizetype records = m_bytes.size() / kRecordBytes;
        m_rows.reserve(static_cast<size_t>(records));
        for (qsizetype i = 0; i < records; ++i)
            if (Field(i, 0, 10).trimmed().toDouble() > 0) m_rows.push_back(i);
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 10; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || index.column() < 1 || index.column() > 8) return {};
        const qsizetype record = m_rows[static_cast<size_t>(index.row())];
        const auto& [start, length] = kFields[index.column() - 1];
        const QString text = Field(record, start, length).trimmed();
        if (start != 0) return text;
        const QDate date = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(text.toDouble())).date();
        return QLocale().toString(date, QLocale::ShortFormat);
    }

private:
    QString Field(qsizetype record, int start, int length) const {
        const auto* units = reinterpret_cast<const char16_t*>(m_bytes.constData() + record * kRecordBytes);
        return QString::fromUtf16(units + start, length);
    }
    QByteArray m_bytes;
    std::vector<qsizetype> m_rows;
};

// Prints the figures at the first paint of the table's rows, once that paint is done.
class FirstPaint : public QObject {
public:
    double wall0 = 0, cpu0 = 0;
    int rows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("%.6f %.6f %.1f %d\n", Seconds(CLOCK_MONOTONIC) - wall0,
                            Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0, PeakResidentMiB(), rows);
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

}  // namespace

int main(int argc, char** argv) {
    // Run by motrix-bench-history-screen, which gives the log; without it there is nothing
    // to measure, and no display is needed to say so.
    if (argc != 2) {
        std::fputs("usage: motrix-bench-bare-table LOG.veh\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    firstPaint.wall0 = Seconds(CLOCK_MONOTONIC);
    firstPaint.cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    LogModel model(file.readAll());
    file.close();
    firstPaint.rows = model.rowCount();

    QTableView view;
    view.verticalHeader()->hide();
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setAlternatingRowColors(true);
    view.setModel(&model);
    view.resize(1000, 700);
    view.viewport()->installEventFilter(&firstPaint);
    view.show();
    return app.exec();
}
