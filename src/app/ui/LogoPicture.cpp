/*
 * Renders the logo's SVG resource inside a widget fixed at kSize.
 */
#include "LogoPicture.h"

#include "Artwork.h"

#include <QPainter>
#include <QSvgRenderer>

LogoPicture::LogoPicture(QWidget* parent)
    : QWidget(parent)
    , m_renderer(new QSvgRenderer(Artwork::logoResource(), this))
{
    setFixedSize(kSize);
}

void LogoPicture::paintEvent(QPaintEvent*)
{
    QSizeF drawn = m_renderer->defaultSize();
    // Fits inside the box with its proportions kept and is drawn from the top-left corner, so any
    // spare room lies to the right or below and shows the tab behind.
    drawn.scale(size(), Qt::KeepAspectRatio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, QRectF(QPointF(0, 0), drawn));
}
