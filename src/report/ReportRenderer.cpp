#include "ReportRenderer.h"

#include "DataSet.h"
#include "Report.h"

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// Template positions are screen pixels of the report designer.
constexpr qreal kLayoutDpi = 96.0;
constexpr qreal kMillimetresPerInch = 25.4;

qreal layoutPixels(qreal millimetres)
{
    return millimetres * kLayoutDpi / kMillimetresPerInch;
}

} // namespace

struct ReportRenderer::PageState {
    int page = 1;
    // The names the lookups gave the row being drawn.
    QHash<QString, QString> computed;
};

ReportRenderer::ReportRenderer(const Report& report)
    : m_report(report)
{
}

void ReportRenderer::applyPageLayout(QPagedPaintDevice& device) const
{
    const ReportTemplate& layout = m_report.layout();
    device.setPageLayout(
        QPageLayout(QPageSize(layout.pageSizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, layout.marginsMm, QPageLayout::Millimeter));
}

int ReportRenderer::render(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    const qreal scale = device.logicalDpiY() / kLayoutDpi;
    painter.scale(device.logicalDpiX() / kLayoutDpi, scale);
    const qreal pageHeight = layoutPixels(device.pageLayout().paintRect(QPageLayout::Millimeter).height());

    const ReportTemplate& layout = m_report.layout();
    PageState state;
    qreal top = 0;
    const auto finishPage = [&] { drawBand(painter, layout.pageFooter, pageHeight - layout.pageFooter.height, state); };
    drawBand(painter, layout.title, top, state);
    top += layout.title.height;

    DataSet* rows = m_report.dbReporte();
    if (rows != nullptr && rows->isOpen() && !layout.masterData.isEmpty()) {
        const int position = rows->currentRow();
        const qreal bottom = pageHeight - layout.pageFooter.height;
        bool pageHasRows = false;
        for (rows->first(); !rows->eof(); rows->next()) {
            // A band taller than the page still prints, alone on its page, rather than never.
            if (pageHasRows && top + layout.masterData.height > bottom) {
                finishPage();
                device.newPage();
                ++state.page;
                top = 0;
                pageHasRows = false;
            }
            computeLookups(state);
            drawBand(painter, layout.masterData, top, state);
            top += layout.masterData.height;
            pageHasRows = true;
        }
        rows->setCurrentRow(position);
    }
    finishPage();
    painter.end();
    return state.page;
}

bool ReportRenderer::writePdf(const QString& path) const
{
    QPdfWriter writer(path);
    writer.setCreator(u"Módulo Red Tevo"_s);
    applyPageLayout(writer);
    return render(writer) > 0;
}

void ReportRenderer::drawBand(QPainter& painter, const ReportBand& band, qreal top, const PageState& state) const
{
    for (const ReportItem& item : band.items) {
        if (item.kind == ReportItem::Kind::Line) {
            painter.setPen(QPen(Qt::black, item.penWidth));
            painter.drawLine(item.line.translated(0, top));
            continue;
        }
        QFont font(item.font.family);
        font.setPixelSize(item.font.pixelSize);
        font.setBold(item.font.bold);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(item.box.translated(0, top), static_cast<int>(item.alignment), expand(item.text, state));
    }
}

QString ReportRenderer::expand(const QString& text, const PageState& state) const
{
    static const QRegularExpression reference(uR"(\[([^\[\]]+)\])"_s);
    static const QRegularExpression field(uR"re(^dbReporte\."([^"]+)"$)re"_s);
    DataSet* rows = m_report.dbReporte();
    QString result;
    qsizetype done = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        const QString name = match.captured(1);
        if (const QRegularExpressionMatch fieldMatch = field.match(name); fieldMatch.hasMatch()) {
            const QString fieldName = fieldMatch.captured(1);
            if (rows != nullptr && rows->isOpen() && rows->fieldNames().contains(fieldName, Qt::CaseInsensitive)) {
                result += rows->fieldByName(fieldName).displayText(m_report.formats());
            }
        } else if (name == u"Page#") {
            result += QString::number(state.page);
        } else if (name == u"Date") {
            result += m_report.formats().formatDate(m_report.printedAt().date());
        } else if (name == u"Time") {
            result += m_report.formats().formatTime(m_report.printedAt().time());
        } else if (m_report.variables().contains(name)) {
            result += m_report.variables().value(name);
        } else {
            result += state.computed.value(name);
        }
    }
    result += text.mid(done);
    return result;
}

void ReportRenderer::computeLookups(PageState& state) const
{
    DataSet* rows = m_report.dbReporte();
    for (const ReportLookup& lookup : m_report.layout().lookups) {
        if (!rows->fieldNames().contains(lookup.field, Qt::CaseInsensitive)) {
            continue;
        }
        // A value no case names is named by nothing: the name of the row before it would stand
        // beside this row's own values.
        const QString value = rows->fieldByName(lookup.field).asString();
        if (const auto found = lookup.cases.constFind(value); found != lookup.cases.cend()) {
            state.computed.insert(lookup.name, *found);
        } else {
            state.computed.insert(lookup.name, lookup.otherwiseField ? value : QString());
        }
    }
}
