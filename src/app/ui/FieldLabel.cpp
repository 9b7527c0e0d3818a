/*
 * Builds a named caption with the given alignment; its buddy is the control its mnemonic focuses.
 */
#include "FieldLabel.h"

FieldLabel::FieldLabel(const QString& caption, QWidget* field, const QString& name, Qt::Alignment alignment)
    : QLabel(caption)
{
    setObjectName(name);
    setAlignment(alignment);
    setBuddy(field);
}
