#include "WindowFonts.h"

#include <QFontDatabase>
#include <QGroupBox>

using namespace Qt::Literals::StringLiterals;

QFont WindowFonts::tahoma(int pixelSize, bool bold)
{
    // Tahoma has no free twin; Liberation Sans keeps the captions about as wide.
    return make(u"Tahoma"_s, u"Liberation Sans"_s, pixelSize, bold);
}

QFont WindowFonts::arial(int pixelSize, bool bold)
{
    return make(u"Arial"_s, u"Liberation Sans"_s, pixelSize, bold);
}

QFont WindowFonts::arialNarrow(int pixelSize, bool bold)
{
    return make(u"Arial Narrow"_s, u"Liberation Sans Narrow"_s, pixelSize, bold);
}

QFont WindowFonts::make(const QString& family, const QString& fallback, int pixelSize, bool bold)
{
    // Fontconfig answers any family with its best guess, which for a narrow face is a wide one:
    // ask whether the face itself is installed.
    QFont font(QFontDatabase::hasFamily(family) ? family : fallback);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void WindowFonts::applyGroupCaptionFont(QGroupBox& group)
{
    group.setFont(tabsAndGroups());
    for (QWidget* control : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->testAttribute(Qt::WA_SetFont)) {
            control->setFont(window());
        }
    }
}
