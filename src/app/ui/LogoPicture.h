#pragma once

#include <QWidget>

class QSvgRenderer;

// The network's logo as the window shows it on three tabs: scaled to its box, proportions kept,
// the tab showing through around it.
class LogoPicture : public QWidget {
    Q_OBJECT

public:
    explicit LogoPicture(QWidget* parent = nullptr);

    static constexpr QSize kSize {200, 160};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* m_renderer;
};
