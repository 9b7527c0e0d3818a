#pragma once

#include <QString>

// The text of a PDF file as poppler's pdftotext reads it, pages separated by form feeds;
// empty when the tool fails.
QString pdfText(const QString& path);
