#pragma once

class QWidget;
class Report;

// The modal preview the cashier prints from: the report's pages at 100 %, printing to the
// default printer and an export to PDF, all drawn by the same renderer.
class ReportPreview {
public:
    // Returns when the cashier closes the preview.
    static void show(const Report& report, QWidget* parent);
};
