/*
 * Draws a report onto any paged device, a printer or a PDF. render scales layout pixels to the
 * device and draws the title once, then the data band once per row. It breaks pages when the next
 * row would reach the footer, and puts the footer on every page. Before each row the lookups are
 * run, and their names fill references in the band's texts through expand. PageState carries the
 * page number, those names, and fonts and fixed texts laid out once. These are cached per item
 * address and live only for one render call.
 */
#include "ReportRenderer.h"

#include "Report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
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
    // 10 mm gives 10 * 96 / 25.4, about 37.8 layout pixels.
    return millimetres * kLayoutDpi / kMillimetresPerInch;
}

} // namespace

// A text item's font and line, made once for the whole report: a report of thousands of rows
// draws the same few items over and over.
struct ReportRenderer::Typeface {
    QFont font;
    qreal ascent = 0;
    qreal height = 0;
    // The item's text when it holds no reference, laid out.
    QList<QGlyphRun> fixedText;
};

struct ReportRenderer::PageState {
    int page = 1;
    // The names the lookups gave the row being drawn.
    QHash<QString, QString> computed;
    // Keyed by the item's address in the report's template, which stays unchanged for the whole
    // render.
    QHash<const ReportItem*, Typeface> typefaces;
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
        // No page could be painted; writePdf reads 0 as failure.
        return 0;
    }
    // One layout pixel becomes logicalDpi / 96 device units: at 300 dpi that is 3.125.
    const qreal scale = device.logicalDpiY() / kLayoutDpi;
    painter.scale(device.logicalDpiX() / kLayoutDpi, scale);
    // The printable height in layout pixels, which places the footer: a paint rect 277 mm tall
    // gives about 1047 pixels.
    const qreal pageHeight = layoutPixels(device.pageLayout().paintRect(QPageLayout::Millimeter).height());

    const ReportTemplate& layout = m_report.layout();
    PageState state;
    qreal top = 0;
    // Puts the footer flush with the printable bottom. It runs before each new page and once at
    // the end, so every page has its footer, even a page with no rows.
    const auto finishPage = [&] { drawBand(painter, layout.pageFooter, pageHeight - layout.pageFooter.height, state); };
    drawBand(painter, layout.title, top, state);
    top += layout.title.height;

    ReportRows* rows = m_report.rows();
    if (rows != nullptr && rows->isOpen() && !layout.masterData.isEmpty()) {
        // Saved and restored after the loop, so drawing leaves the cursor where its owner had it.
        const int position = rows->currentRow();
        const qreal bottom = pageHeight - layout.pageFooter.height;
        bool pageHasRows = false;
        // first() rewinds, so every row is drawn whatever row the cursor was on.
        for (rows->first(); !rows->eof(); rows->next()) {
            // A band taller than the page still prints, alone on its page, rather than never.
            if (pageHasRows && top + layout.masterData.height > bottom) {
                finishPage();
                device.newPage();
                ++state.page;
                top = 0;
                pageHasRows = false;
            }
            // Run before drawing, so the band's references read this row's names.
            computeLookups(state);
            drawBand(painter, layout.masterData, top, state);
            top += layout.masterData.height;
            pageHasRows = true;
        }
        rows->setCurrentRow(position);
    }
    finishPage();
    painter.end();
    // The number of pages drawn: 1 for a report with no rows or no data band.
    return state.page;
}

bool ReportRenderer::writePdf(const QString& path) const
{
    QPdfWriter writer(path);
    writer.setCreator(u"Módulo Red Tevo"_s);
    applyPageLayout(writer);
    // True when the painter could begin on the writer.
    return render(writer) > 0;
}

void ReportRenderer::drawBand(QPainter& painter, const ReportBand& band, qreal top, PageState& state) const
{
    for (const ReportItem& item : band.items) {
        if (item.kind == ReportItem::Kind::Line) {
            painter.setPen(QPen(Qt::black, item.penWidth));
            painter.drawLine(item.line.translated(0, top));
            continue;
        }
        const Typeface& typeface = typefaceOf(painter, item, state);
        // The same few fonts repeat across thousands of items, so the font is set only when it
        // changes.
        if (painter.font() != typeface.font) {
            painter.setFont(typeface.font);
        }
        painter.setPen(Qt::black);
        const QRectF box = item.box.translated(0, top);
        // A report of thousands of rows spent most of its time laying each text out in its box.
        // One line at the left of its box goes on the baseline that centring it would give:
        // a text without references as laid out once, any other as it stands.
        const bool oneLineAtTheLeft = item.alignment == (Qt::AlignLeft | Qt::AlignVCenter);
        const QPointF lineTop(box.left(), box.top() + (box.height() - typeface.height) / 2);
        if (oneLineAtTheLeft && !typeface.fixedText.isEmpty()) {
            for (const QGlyphRun& run : typeface.fixedText) {
                painter.drawGlyphRun(lineTop, run);
            }
            continue;
        }
        const QString text = expand(item.text, state);
        if (oneLineAtTheLeft && !text.contains(u'\n')) {
            // drawText takes the baseline, so the ascent is added to the line's top.
            painter.drawText(lineTop + QPointF(0, typeface.ascent), text);
        } else {
            // Other alignments and texts with line breaks are laid out by Qt inside the box.
            painter.drawText(box, static_cast<int>(item.alignment), text);
        }
    }
}

const ReportRenderer::Typeface& ReportRenderer::typefaceOf(
    const QPainter& painter, const ReportItem& item, PageState& state) const
{
    if (const auto known = state.typefaces.constFind(&item); known != state.typefaces.cend()) {
        return *known;
    }
    QFont font(item.font.family);
    font.setPixelSize(item.font.pixelSize);
    font.setBold(item.font.bold);
    const QFontMetricsF metrics(font, painter.device());
    Typeface typeface {font, metrics.ascent(), metrics.ascent() + metrics.descent(), {}};
    // Only a text with no '[' and no line break is laid out once; a lone '[' that forms no
    // reference still sends the text through expand on every row.
    if (!item.text.contains(u'[') && !item.text.contains(u'\n')) {
        QTextLayout layout(item.text, font, painter.device());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        typeface.fixedText = layout.glyphRuns();
    }
    // The returned reference lasts until the next insertion; drawBand uses it only for the current
    // item.
    return *state.typefaces.insert(&item, typeface);
}

QString ReportRenderer::expand(const QString& text, const PageState& state) const
{
    // A reference is brackets around text that holds no bracket: in "[a[b]" only "[b]" matches.
    static const QRegularExpression reference(uR"(\[([^\[\]]+)\])"_s);
    static const QRegularExpression field(uR"re(^dbReporte\."([^"]+)"$)re"_s);
    ReportRows* rows = m_report.rows();
    QString result;
    qsizetype done = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The text between references is copied unchanged.
        result += text.mid(done, match.capturedStart() - done);
        done = match.capturedEnd();
        const QString name = match.captured(1);
        if (const QRegularExpressionMatch fieldMatch = field.match(name); fieldMatch.hasMatch()) {
            const QString fieldName = fieldMatch.captured(1);
            // The field name is matched regardless of case; an unknown field, or rows that are
            // missing or closed, yields nothing in place of the reference.
            if (rows != nullptr && rows->isOpen() && rows->fieldNames().contains(fieldName, Qt::CaseInsensitive)) {
                result += rows->fieldByName(fieldName).displayText(m_report.formats());
            }
        } else if (name == u"Page#") {
            // The page being drawn, so the footer on page 3 shows 3.
            result += QString::number(state.page);
        } else if (name == u"Date") {
            result += m_report.formats().formatDate(m_report.printedAt().date());
        } else if (name == u"Time") {
            result += m_report.formats().formatTime(m_report.printedAt().time());
        } else if (m_report.variables().contains(name)) {
            // Template variables and those set later come before the lookups' names, so a lookup
            // named like a variable is never shown.
            result += m_report.variables().value(name);
        } else {
            // Any other name reads what the lookups stored; an unknown name gives empty text, so
            // the whole reference disappears.
            result += state.computed.value(name);
        }
    }
    // The text after the last reference; a text with no reference comes back whole.
    result += text.mid(done);
    return result;
}

void ReportRenderer::computeLookups(PageState& state) const
{
    ReportRows* rows = m_report.rows();
    for (const ReportLookup& lookup : m_report.layout().lookups) {
        // Called only from render's row loop, where rows is open and not null; a lookup whose
        // field the rows lack is skipped and keeps its earlier value.
        if (!rows->fieldNames().contains(lookup.field, Qt::CaseInsensitive)) {
            continue;
        }
        // A value no case names is named by nothing: the name of the row before it would stand
        // beside this row's own values.
        const QString value = rows->fieldByName(lookup.field).asString();
        // The field's text is matched exactly and case-sensitively: the value "1" finds a case "1"
        // but not " 1".
        if (const auto found = lookup.cases.constFind(value); found != lookup.cases.cend()) {
            state.computed.insert(lookup.name, *found);
        } else {
            state.computed.insert(lookup.name, lookup.otherwiseField ? value : QString());
        }
    }
}
