// A list dialog as the History screen has one: nine columns, a small image per row, and a
// fill of one row per log entry with eight more cells. The texts come from a small pool
// made beforehand, so that the timings are the list's and not the formatting's.
#pragma once

#include <malloc.h>

#include <array>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_view.h"

namespace bench {

inline constexpr int kListId = 1000;
inline constexpr int kColumns = 9;

inline const platform::DialogTemplate& ListTemplate() {
    static const platform::DialogTemplate t{
        .id = 9900,
        .title = u"History",
        .cx = 240,
        .cy = 180,
        .controls = {{kListId, platform::ControlKind::ListView, u"", 0, 0, 240, 180, platform::kVScroll}}};
    return t;
}

inline void AddColumns(platform::ListView list) {
    static const std::array<const char16_t*, kColumns> titles{u"",    u"Entry Type", u"Mileage", u"Date", u"Invoice",
                                                              u"Qty", u"Measure",    u"Price",   u"Note"};
    for (int c = 0; c < kColumns; ++c) list.InsertColumn(c, titles[c], c == 0 ? 18 : 60);
}

// The texts of a row: its first column and the eight cells after it.
struct RowTexts {
    std::u16string first;
    std::array<std::u16string, kColumns - 1> cells;
};

inline const std::vector<RowTexts>& RowPool() {
    static const std::vector<RowTexts> pool = [] {
        static const std::array<const char16_t*, 4> types{u"Fuel          ", u"Oil Change    ", u"Tire Rotation ",
                                                          u"Service Trans "};
        std::vector<RowTexts> rows;
        for (int i = 0; i < 64; ++i) {
            RowTexts r;
            r.first = platform::Format(u"%d", i);
            r.cells = {types[i % 4],
                       platform::Format(u"%09.1f", 1000.0 + 312.4 * i),
                       platform::Format(u"%d/%d/05", 1 + i % 12, 1 + i % 28),
                       platform::Format(u"INV-%04d", i * 37),
                       platform::Format(u"%.3f", 9.5 + i * 0.125),
                       i % 2 ? u"Gal" : u"L",
                       platform::Format(u"%.2f", 20.0 + i * 0.75),
                       i % 3 ? u"" : u"Filled up at the station by the motorway exit"};
            rows.push_back(std::move(r));
        }
        return rows;
    }();
    return pool;
}

// Appends `rows` rows to the list, each with its image and eight cells set one by one as
// a screen's code does.
inline void Fill(platform::ListView list, int rows) {
    const auto& pool = RowPool();
    for (int i = 0; i < rows; ++i) {
        const RowTexts& t = pool[i % pool.size()];
        const int row = list.AddRow(t.first, i % 16);
        for (int c = 1; c < kColumns; ++c) list.SetCell(row, c, t.cells[c - 1]);
    }
}

// Bytes in use on the heap, for the memory a fill takes.
inline double HeapBytes() { return static_cast<double>(mallinfo2().uordblks); }

}  // namespace bench
