#pragma once

#include <QString>

// How pdftotext reads a page: in its own reading order, or line by line as the page shows them.
enum class PdfReading { ReadingOrder, AsPrinted };

// The text of a PDF file as poppler's pdftotext reads it, pages separated by form feeds;
// empty when the tool fails.
QString pdfText(const QString& path, PdfReading reading = PdfReading::ReadingOrder);
