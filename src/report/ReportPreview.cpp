/*
 * Opens a modal Qt print preview whose pages, printed output and PDF export all come from one
 * renderer on the stack. The lambdas capture the renderer and the dialog by reference, which holds
 * because exec() blocks until the dialog closes.
 */
#include "ReportPreview.h"

#include "Report.h"
#include "ReportRenderer.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

using namespace Qt::Literals::StringLiterals;

void ReportPreview::show(const Report& report, QWidget* parent)
{
    const ReportRenderer renderer(report);
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog is built, so the preview opens with the template's page size and
    // margins.
    renderer.applyPageLayout(printer);

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(u"Vista previa"_s);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&renderer](QPrinter* target) {
        // Applied again on every paint request, so each repaint uses the template's page size and
        // margins.
        renderer.applyPageLayout(*target);
        renderer.render(*target);
    });
    // Found by type among the dialog's children; when none is found, the preview keeps its own
    // zoom and gets no export button.
    if (auto* pages = dialog.findChild<QPrintPreviewWidget*>()) {
        pages->setZoomMode(QPrintPreviewWidget::CustomZoom);
        pages->setZoomFactor(1.0);
    }
    if (auto* toolBar = dialog.findChild<QToolBar*>()) {
        QAction* exportPdf = toolBar->addAction(u"Exportar a PDF"_s);
        QObject::connect(exportPdf, &QAction::triggered, &dialog, [&dialog, &renderer] {
            const QString path
                = QFileDialog::getSaveFileName(&dialog, u"Exportar a PDF"_s, QString(), u"Documento PDF (*.pdf)"_s);
            // A cancelled save dialog returns an empty path, and then nothing is written.
            if (!path.isEmpty()) {
                renderer.writePdf(path);
            }
        });
    }
    dialog.exec();
}
