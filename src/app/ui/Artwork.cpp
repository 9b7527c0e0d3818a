/*
 * Serves the bundled SVG pictures as icons, rendering each one itself at a fixed list of square
 * pixel sizes.
 */
#include "Artwork.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

using namespace Qt::Literals::StringLiterals;

QIcon Artwork::applicationIcon()
{
    return iconFrom(u":/redtevo/application-icon.svg"_s, {16, 24, 32, 48, 64, 128, 256});
}

QIcon Artwork::glyph(Glyph glyph)
{
    const auto resource = [glyph] {
        switch (glyph) {
        case Glyph::Process:
            return u":/redtevo/glyph-process.svg"_s;
        case Glyph::ClearFilters:
            return u":/redtevo/glyph-clear-filters.svg"_s;
        case Glyph::Report:
            return u":/redtevo/glyph-report.svg"_s;
        case Glyph::OtherAccounts:
            return u":/redtevo/glyph-other-accounts.svg"_s;
        case Glyph::Close:
            return u":/redtevo/glyph-close.svg"_s;
        }
        // An unlisted glyph gives an empty path, and so an icon drawn from no file.
        return QString();
    }();
    return iconFrom(resource, {16, 20, 24, 32, 48});
}

QString Artwork::logoResource()
{
    return u":/redtevo/logo.svg"_s;
}

QIcon Artwork::iconFrom(const QString& resource, std::initializer_list<int> sizes)
{
    // Rendered here rather than left to the SVG icon plugin, which a station may lack.
    QSvgRenderer renderer(resource);
    QIcon icon;
    for (const int size : sizes) {
        QPixmap pixmap(size, size);
        // Starting transparent keeps whatever the SVG leaves undrawn clear rather than undefined.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // The picture is drawn over the whole square at each size.
        renderer.render(&painter);
        // The painter is ended before the pixmap is added, so the icon gets the finished drawing.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
