#pragma once

#include "ReportBand.h"
#include "ReportLookup.h"
#include "ReportVariables.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>

#include <vector>

// A report layout read from a template file of our own JSON format. A template that cannot be
// read is an empty report, never an error: the cashier then sees an empty preview.
class ReportTemplate {
public:
    // The folder of "PathReportes" and the file name joined as they stand, so the variable's
    // value carries its own trailing separator; unset, the name is relative to the working folder.
    static QString pathFor(const QString& fileName);
    static ReportTemplate fromFile(const QString& path);
    static ReportTemplate fromJson(const QByteArray& json);

    bool isEmpty() const { return title.isEmpty() && masterData.isEmpty() && pageFooter.isEmpty(); }

    // Letter with 10 mm margins unless the template says otherwise.
    QSizeF pageSizeMm {215.9, 279.4};
    QMarginsF marginsMm {10, 10, 10, 10};
    ReportBand title;
    ReportBand masterData;
    ReportBand pageFooter;
    std::vector<ReportLookup> lookups;
    ReportVariables variables;
};
