#pragma once

#include <QTableView>

class DataSetModel;
class QMenu;

// A journal grid: read-only, one whole row selected at a time, each column as wide as the
// window was laid out with, also after its dataset is reopened.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    DataGrid(DataSetModel* model, const QFont& font, QWidget* parent = nullptr);

    void setTitleFont(const QFont& font);
    // Offered on a right click; what its items do belongs to the tab's flow.
    void setPopupMenu(QMenu* menu);
    // What the grid needs to show every column and the given number of rows without scrolling.
    QSize sizeForRows(int rows) const;

private:
    void applyColumnWidths();
    void fitTitleHeight();

    DataSetModel* m_model;
};
