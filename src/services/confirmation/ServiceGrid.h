#pragma once

#include <QtGlobal>

class DataSet;

// The one-row grid of the services tab (`TFiltraServiciosRedTevo`), between a query or lookup
// and the next.
class ServiceGrid {
public:
    // Reopened on a select with every journal column and no row, found without reading the
    // journal: the grid shows nothing and the confirmation has no row to act on.
    static void empty(DataSet& TFiltraServiciosRedTevo);
    // Reopened on the journal row with that number, of whatever kind; false when there is none.
    static bool onRow(DataSet& TFiltraServiciosRedTevo, qint64 consecutivo);
};
