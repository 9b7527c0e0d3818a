#pragma once

#include <QIcon>
#include <QString>

// The network's pictures delivered with the window: its icon, its logo and the glyphs of the
// buttons that carry one. Drawn from the bundled vector files at every size asked for.
class Artwork {
public:
    enum class Glyph { Process, ClearFilters, Report, OtherAccounts, Close };

    static QIcon applicationIcon();
    static QIcon glyph(Glyph glyph);
    static QString logoResource();

private:
    static QIcon iconFrom(const QString& resource, std::initializer_list<int> sizes);
};
