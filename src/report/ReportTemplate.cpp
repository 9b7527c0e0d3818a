#include "ReportTemplate.h"

#include "Station.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace {

// Any name but "center" or "right", a missing one included, aligns left; vertical centring is
// added in every case.
Qt::Alignment alignmentFrom(const QString& name)
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (name == u"center") {
        horizontal = Qt::AlignHCenter;
    } else if (name == u"right") {
        horizontal = Qt::AlignRight;
    }
    return horizontal | Qt::AlignVCenter;
}

ReportItem itemFrom(const QJsonObject& object)
{
    ReportItem item;
    // Only the type "line" makes a line; every other type, or none, is read as a text box.
    if (object.value(u"type"_s).toString() == u"line") {
        item.kind = ReportItem::Kind::Line;
        item.line = QLineF(object.value(u"x1"_s).toDouble(), object.value(u"y1"_s).toDouble(),
            object.value(u"x2"_s).toDouble(), object.value(u"y2"_s).toDouble());
        // A missing pen width gives 1.
        item.penWidth = object.value(u"penWidth"_s).toDouble(1);
        return item;
    }
    item.box = QRectF(object.value(u"x"_s).toDouble(), object.value(u"y"_s).toDouble(),
        object.value(u"width"_s).toDouble(), object.value(u"height"_s).toDouble());
    item.text = object.value(u"text"_s).toString();
    item.alignment = alignmentFrom(object.value(u"align"_s).toString());
    const QJsonObject font = object.value(u"font"_s).toObject();
    // Family and pixel size keep the ReportItem defaults when absent, while bold ignores the
    // item's default and is false unless set.
    item.font.family = font.value(u"family"_s).toString(item.font.family);
    item.font.pixelSize = font.value(u"pixelSize"_s).toInt(item.font.pixelSize);
    item.font.bold = font.value(u"bold"_s).toBool(false);
    return item;
}

ReportBand bandFrom(const QJsonValue& value)
{
    ReportBand band;
    // A band that is missing or not an object gives height 0 and no items.
    const QJsonObject object = value.toObject();
    band.height = object.value(u"height"_s).toDouble();
    const QJsonArray items = object.value(u"items"_s).toArray();
    for (const QJsonValue& item : items) {
        band.items.push_back(itemFrom(item.toObject()));
    }
    return band;
}

ReportLookup lookupFrom(const QJsonObject& object)
{
    ReportLookup lookup;
    lookup.name = object.value(u"name"_s).toString();
    lookup.field = object.value(u"field"_s).toString();
    const QJsonObject cases = object.value(u"cases"_s).toObject();
    for (auto it = cases.begin(); it != cases.end(); ++it) {
        lookup.cases.insert(it.key(), it.value().toString());
    }
    // Only the exact string "field" sets it; any other value, or none, leaves it false.
    lookup.otherwiseField = object.value(u"otherwise"_s).toString() == u"field";
    return lookup;
}

} // namespace

QString ReportTemplate::pathFor(const QString& fileName)
{
    return Station::environmentVariable(u"PathReportes"_s) + fileName;
}

ReportTemplate ReportTemplate::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return fromJson(file.readAll());
}

ReportTemplate ReportTemplate::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return {};
    }
    const QJsonObject root = document.object();
    ReportTemplate result;
    const QJsonObject page = root.value(u"page"_s).toObject();
    // Width and height fall back one at a time: {"widthMm": 210} gives 210 by 279.4.
    result.pageSizeMm = QSizeF(page.value(u"widthMm"_s).toDouble(result.pageSizeMm.width()),
        page.value(u"heightMm"_s).toDouble(result.pageSizeMm.height()));
    const QJsonObject margins = page.value(u"marginsMm"_s).toObject();
    result.marginsMm = QMarginsF(margins.value(u"left"_s).toDouble(result.marginsMm.left()),
        margins.value(u"top"_s).toDouble(result.marginsMm.top()),
        margins.value(u"right"_s).toDouble(result.marginsMm.right()),
        margins.value(u"bottom"_s).toDouble(result.marginsMm.bottom()));
    // The designer's defaults are expressions too, so a template may declare a literal or a number.
    const QJsonObject variables = root.value(u"variables"_s).toObject();
    for (auto it = variables.begin(); it != variables.end(); ++it) {
        // A variable whose JSON value is not a string gets an empty expression.
        result.variables.set(it.key(), it.value().toString());
    }
    const QJsonArray lookups = root.value(u"lookups"_s).toArray();
    for (const QJsonValue& lookup : lookups) {
        result.lookups.push_back(lookupFrom(lookup.toObject()));
    }
    result.title = bandFrom(root.value(u"title"_s));
    result.masterData = bandFrom(root.value(u"masterData"_s));
    result.pageFooter = bandFrom(root.value(u"pageFooter"_s));
    return result;
}
