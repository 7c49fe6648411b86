#include "platform/time_locale.h"

#include <langinfo.h>
#include <locale.h>

#include "platform/text.h"

namespace platform {

namespace {

CalendarTime CalendarOf(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

}  // namespace

CalendarTime LocalCalendar(std::time_t moment) {
    std::tm tm{};
    if (!localtime_r(&moment, &tm)) return {};
    return CalendarOf(tm);
}

std::optional<LocalDay> LocalDayOf(std::time_t moment) {
    std::tm at{};
    if (!localtime_r(&moment, &at)) return std::nullopt;
    // The day as it would be with the moment's offset throughout; the C library's own
    // conversion of its ends tells whether the offset is the same there. (mktime would find
    // midnight too, but it asks the file system whether the zone's file changed each time.)
    const std::time_t start = moment - (at.tm_hour * 3600 + at.tm_min * 60 + at.tm_sec);
    const std::time_t last = start + 86399;
    std::tm first{}, final{};
    if (!localtime_r(&start, &first) || !localtime_r(&last, &final)) return std::nullopt;
    for (const std::tm* tm : {&first, &final}) {
        if (tm->tm_year != at.tm_year || tm->tm_mon != at.tm_mon || tm->tm_mday != at.tm_mday ||
            tm->tm_gmtoff != at.tm_gmtoff)
            return std::nullopt;
    }
    // One offset at both ends and at the moment: every moment between is its own moment
    // plus that offset, so the whole day shows the same date as its ends.
    return LocalDay{CalendarOf(at), start, at.tm_gmtoff};
}

std::optional<std::time_t> MomentOf(const CalendarTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1) && !(local.year == 1969 && local.month == 12 && local.day == 31)) {
        return std::nullopt;
    }
    return t;
}

std::time_t Now() { return std::time(nullptr); }

LocaleInfo EnUsLocale() {
    LocaleInfo l;
    l.shortDatePicture = u"M/d/yy";
    const char16_t* days[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
    const char16_t* months[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                u"July",    u"August",   u"September", u"October", u"November", u"December"};
    for (int i = 0; i < 7; ++i) {
        l.dayNames[i] = days[i];
        l.abbreviatedDayNames[i] = l.dayNames[i].substr(0, 3);
    }
    for (int i = 0; i < 12; ++i) {
        l.monthNames[i] = months[i];
        l.abbreviatedMonthNames[i] = l.monthNames[i].substr(0, 3);
    }
    l.am = u"AM";
    l.pm = u"PM";
    return l;
}

std::u16string PictureFromStrftime(const std::string& format) {
    std::u16string out;
    // The text between conversions is the locale's own (UTF-8, as its names are read):
    // it is decoded as a whole, since one character may take several bytes ("年").
    std::string literal;
    const auto flush = [&] {
        out += FromUtf8(literal);
        literal.clear();
    };
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            literal.push_back(format[i]);
            continue;
        }
        flush();
        char c = format[++i];
        if ((c == '-' || c == 'E' || c == 'O') && i + 1 < format.size()) c = format[++i];
        switch (c) {
        case 'd': out += u"dd"; break;
        case 'e': out += u"d"; break;
        case 'm': out += u"MM"; break;
        case 'y': out += u"yy"; break;
        case 'Y': out += u"yyyy"; break;
        case 'b':
        case 'h': out += u"MMM"; break;
        case 'B': out += u"MMMM"; break;
        case 'a': out += u"ddd"; break;
        case 'A': out += u"dddd"; break;
        case 'D': out += u"MM/dd/yy"; break;
        case 'F': out += u"yyyy-MM-dd"; break;
        case '%': out += u"%"; break;
        default: break;
        }
    }
    flush();
    return out.empty() ? u"M/d/yy" : out;
}

namespace {

LocaleInfo ReadSystemLocale() {
    locale_t loc = newlocale(LC_TIME_MASK, "", locale_t{});
    if (!loc) return EnUsLocale();
    LocaleInfo l;
    auto read = [&](nl_item item) { return FromUtf8(nl_langinfo_l(item, loc)); };
    l.shortDatePicture = PictureFromStrftime(nl_langinfo_l(D_FMT, loc));
    for (int i = 0; i < 7; ++i) {
        l.dayNames[i] = read(DAY_1 + i);
        l.abbreviatedDayNames[i] = read(ABDAY_1 + i);
    }
    for (int i = 0; i < 12; ++i) {
        l.monthNames[i] = read(MON_1 + i);
        l.abbreviatedMonthNames[i] = read(ABMON_1 + i);
    }
    l.am = read(AM_STR);
    l.pm = read(PM_STR);
    // The plain C locale has no designators of its own worth showing.
    if (l.am.empty()) l.am = u"AM";
    if (l.pm.empty()) l.pm = u"PM";
    freelocale(loc);
    return l;
}

std::optional<LocaleInfo>& StandIn() {
    static std::optional<LocaleInfo> standIn;
    return standIn;
}

}  // namespace

const LocaleInfo& UserLocale() {
    if (StandIn()) return *StandIn();
    static const LocaleInfo system = ReadSystemLocale();
    return system;
}

void SetUserLocale(const std::optional<LocaleInfo>& locale) { StandIn() = locale; }

}  // namespace platform
