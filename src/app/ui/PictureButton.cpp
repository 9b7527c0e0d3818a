#include "PictureButton.h"

PictureButton::PictureButton(Artwork::Glyph glyph, const QString& caption, const QString& name, QWidget* parent)
    : QPushButton(Artwork::glyph(glyph), caption, parent)
{
    setObjectName(name);
    setIconSize(QSize(20, 20));
}
