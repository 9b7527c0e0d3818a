/*
 * Lays fields into a two-row grid, each caption above its field in a new column. m_columns counts
 * the columns used so far, so every field must be added before the buttons.
 */
#include "FilterBar.h"

#include "FieldLabel.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

FilterBar::FilterBar(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setVerticalSpacing(2);
}

void FilterBar::addField(const QString& caption, QWidget* field, int minimumWidth)
{
    field->setMinimumWidth(minimumWidth);
    m_grid->addWidget(new FieldLabel(caption, field, {}, Qt::AlignLeft | Qt::AlignBottom), 0, m_columns);
    m_grid->addWidget(field, 1, m_columns);
    ++m_columns;
}

void FilterBar::addButtons(QPushButton* upper, QPushButton* lower)
{
    // A stretching empty column pushes the buttons to the right end. For example, after five
    // fields the spacer is column 5 and the buttons take column 6, spanning both rows.
    m_grid->setColumnStretch(m_columns, 1);
    ++m_columns;
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(upper);
    buttons->addWidget(lower);
    m_grid->addLayout(buttons, 0, m_columns, 2, 1);
    ++m_columns;
}
