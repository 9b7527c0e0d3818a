#pragma once

#include "Artwork.h"

#include <QPushButton>

// A button that carries one of the network's glyphs beside its caption.
class PictureButton : public QPushButton {
    Q_OBJECT

public:
    PictureButton(Artwork::Glyph glyph, const QString& caption, const QString& name, QWidget* parent = nullptr);

    // The large "Procesar" button that starts a tab's operation.
    static PictureButton* processButton(const QString& name);
};
