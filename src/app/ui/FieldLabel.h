#pragma once

#include <QLabel>

// The caption of one control: its mnemonic and screen readers lead to that control.
class FieldLabel : public QLabel {
    Q_OBJECT

public:
    FieldLabel(const QString& caption, QWidget* field, const QString& name = {},
        Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
};
