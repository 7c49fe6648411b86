// The record editor: corrects one entry of the current vehicle's log in place. The History
// screen's Edit command hands it the selected row through g_strEditType and
// g_strEditOdometer (the row's Entry Type and Mileage texts as shown) and g_nEditPosition
// (the row's own record). Save overwrites exactly that record with one of the same
// length; nothing else in the log, the vehicle record or the database changes.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/files.h"
#include "platform/ui/dialog.h"

extern std::u16string g_strEditType;
extern std::u16string g_strEditOdometer;
// The position of the selected row's record in the log; -1 when the caller names none,
// and the editor takes the first record whose type and odometer are the two texts.
extern int64_t g_nEditPosition;
// The measure shown: -1 none set, 0 "Gallon", 1 "ImpGal", 2 "Litre".
extern int g_nEditMeasure;

class CEditRecordDlg : public platform::Dialog {
public:
    CEditRecordDlg();

    // What Save shows when the record cannot be written; %s is the platform's description.
    static constexpr std::u16string_view kCannotSaveFormat = u"The entry could not be saved: %s";
    // What the editor shows when the selected entry is no longer in the log.
    static constexpr std::u16string_view kNoSuchEntry =
        u"This entry is no longer in the log as the list shows it, so it cannot be edited. Nothing was changed.";

    // The record the editor works on: the one at g_nEditPosition when its type and
    // odometer are the two texts, else the first such record in file order; -1 when none.
    static int64_t FindEditedRecord(platform::File& log);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnDestroy() override;

private:
    // Reads every control in the fixed order; the first failed rule shows its message and
    // takes the focus. False then.
    bool ReadFields();
    void Save();

    std::time_t m_date = 0;
    std::time_t m_storedDate = 0;  // the record's own date, kept when the shown one is not changed
    std::time_t m_shownDate = 0;   // the date the picker showed at opening
    double m_odometer = 0;
    std::u16string m_type;
    std::u16string m_invoice;
    double m_price = 0;
    double m_quantity = 0;
    std::u16string m_comments;

    platform::File m_log;
    int64_t m_position = -1;
};
