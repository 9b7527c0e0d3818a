#pragma once

#include <QLineF>
#include <QRectF>
#include <QString>

// One thing placed in a band, in layout pixels (1/96 inch) from the band's top left corner.
struct ReportItem {
    enum class Kind { Text, Line };
    struct Font {
        QString family = QStringLiteral("Arial");
        int pixelSize = 13;
        bool bold = false;
    };

    Kind kind = Kind::Text;
    // Text: its box; "[Variable]", "[dbReporte."FIELD"]", "[Date]", "[Time]" and "[Page#]" are
    // replaced when the band prints.
    QRectF box;
    QString text;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Line: from one end to the other.
    QLineF line;
    qreal penWidth = 1;
};
