#include "DataGrid.h"

#include "DataSetModel.h"

#include <QHeaderView>
#include <QMenu>

DataGrid::DataGrid(DataSetModel* model, const QFont& font, QWidget* parent)
    : QTableView(parent)
    , m_model(model)
{
    setModel(model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setFont(font);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // The style gives headers a font of their own; the titles follow the grid unless told otherwise.
    setTitleFont(font);
    applyColumnWidths();
    // A reset rebuilds the header's sections at their default size.
    connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::applyColumnWidths);
}

void DataGrid::setTitleFont(const QFont& font)
{
    horizontalHeader()->setFont(font);
    fitTitleHeight();
}

void DataGrid::setPopupMenu(QMenu* menu)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, menu,
        [this, menu](const QPoint& at) { menu->popup(viewport()->mapToGlobal(at)); });
}

QSize DataGrid::sizeForRows(int rows) const
{
    int width = 0;
    for (const GridColumn& column : m_model->columns()) {
        width += column.width;
    }
    const QHeaderView* header = horizontalHeader();
    const int titles = qMax(header->minimumHeight(), header->sizeHint().height());
    return QSize(width, titles + rows * verticalHeader()->defaultSectionSize()) + QSize(2, 2) * frameWidth();
}

void DataGrid::applyColumnWidths()
{
    const QList<GridColumn>& columns = m_model->columns();
    for (int column = 0; column < columns.size(); ++column) {
        horizontalHeader()->resizeSection(column, columns[column].width);
    }
}

void DataGrid::fitTitleHeight()
{
    // The model's size hint for a title carries its width only, so the header would size itself
    // to no height at all and the titles would vanish.
    QHeaderView* header = horizontalHeader();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    header->setMinimumHeight(QFontMetrics(header->font()).height() + 2 * margin + 2);
}
