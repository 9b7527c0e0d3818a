#pragma once

#include <QDateEdit>

struct WorkstationFormats;

// A history filter's date, typed in the station's short date or picked from a calendar.
class DatePicker : public QDateEdit {
    Q_OBJECT

public:
    DatePicker(const QString& name, const WorkstationFormats& formats, QWidget* parent = nullptr);
};
