#pragma once

#include <QWidget>

class QGridLayout;
class QPushButton;

// The row of filters above a history grid: each caption over its field, in the order the
// cashier fills them, and the tab's two buttons at the right end.
class FilterBar : public QWidget {
    Q_OBJECT

public:
    explicit FilterBar(QWidget* parent = nullptr);

    void addField(const QString& caption, QWidget* field, int minimumWidth);
    void addButtons(QPushButton* upper, QPushButton* lower);

private:
    QGridLayout* m_grid;
    int m_columns = 0;
};
