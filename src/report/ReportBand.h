#pragma once

#include "ReportItem.h"

#include <vector>

// A strip of the page printed as a whole: the title once, the data band once per row, the
// footer at the bottom of every page.
struct ReportBand {
    qreal height = 0;
    std::vector<ReportItem> items;

    bool isEmpty() const { return height <= 0 && items.empty(); }
};
