/*
 * Builds a date field with a calendar popup, shown in the station's short date format.
 */
#include "DatePicker.h"

#include "WorkstationFormats.h"

DatePicker::DatePicker(const QString& name, const WorkstationFormats& formats, QWidget* parent)
    : QDateEdit(parent)
{
    setObjectName(name);
    setCalendarPopup(true);
    setDisplayFormat(formats.shortDate);
}
