/*
 * Makes buttons that carry an Artwork glyph at 20 pixels beside the caption. processButton builds
 * the larger "Procesar" variant with its own font, a 24-pixel glyph and a height of at least 40
 * pixels.
 */
#include "PictureButton.h"

#include "WindowFonts.h"

PictureButton::PictureButton(Artwork::Glyph glyph, const QString& caption, const QString& name, QWidget* parent)
    : QPushButton(Artwork::glyph(glyph), caption, parent)
{
    setObjectName(name);
    setIconSize(QSize(20, 20));
}

PictureButton* PictureButton::processButton(const QString& name)
{
    auto* button = new PictureButton(Artwork::Glyph::Process, QStringLiteral("Procesar"), name);
    button->setFont(WindowFonts::processButton());
    button->setIconSize(QSize(24, 24));
    button->setMinimumHeight(40);
    return button;
}
