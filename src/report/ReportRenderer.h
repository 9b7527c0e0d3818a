#pragma once

#include <QHash>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class Report;
struct ReportBand;
struct ReportItem;

// Draws a report on pages. The preview, the printer and the PDF file all go through it, so the
// three show the same pages.
class ReportRenderer {
public:
    explicit ReportRenderer(const Report& report);

    // The template's paper and margins, to be set before painting starts.
    void applyPageLayout(QPagedPaintDevice& device) const;
    // Draws every page on a device whose page layout is already set; returns the number of pages.
    // The bound data set is read from its first row to the end and left on the row it was on.
    int render(QPagedPaintDevice& device) const;
    // False when the file cannot be written.
    bool writePdf(const QString& path) const;

private:
    struct Typeface;
    struct PageState;
    void drawBand(QPainter& painter, const ReportBand& band, qreal top, PageState& state) const;
    const Typeface& typefaceOf(const QPainter& painter, const ReportItem& item, PageState& state) const;
    QString expand(const QString& text, const PageState& state) const;
    void computeLookups(PageState& state) const;

    const Report& m_report;
};
