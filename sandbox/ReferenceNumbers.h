#pragma once

#include <cstdint>
#include <string>

// The numbers the network hands out: payment references, receipt numbers, top-up receipts.
// They survive a reset and start from the time of day, so that a till's journal, which
// outlives the simulator, does not meet the same reference twice on one day.
class ReferenceNumbers {
public:
    ReferenceNumbers();

    // Today's date as "yyMMdd" followed by six digits: twelve characters, the width of the
    // cash journal's voucher column.
    std::string next();

private:
    std::int64_t m_next;
};
