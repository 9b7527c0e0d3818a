#pragma once

#include <QFont>

class QGroupBox;

// The typefaces the window was drawn with, by pixel size. A station without the Windows fonts
// gets their metric-compatible Liberation faces, so captions keep the width they were laid
// out for.
class WindowFonts {
public:
    static QFont tahoma(int pixelSize, bool bold = false);
    static QFont arial(int pixelSize, bool bold = false);
    static QFont arialNarrow(int pixelSize, bool bold = false);

    // Every control that has no face of its own.
    static QFont window() { return tahoma(13); }
    static QFont tabsAndGroups() { return arialNarrow(16); }
    // The telephone and customer-key boxes: the cashier checks them against the customer's paper.
    static QFont keyEntry() { return tahoma(19, true); }
    static QFont processButton() { return arialNarrow(21, true); }
    static QFont journalGrid() { return arial(12); }

    // Qt hands a group's font down to its controls; only the caption is meant. Call it once
    // the group holds its controls.
    static void applyGroupCaptionFont(QGroupBox& group);

private:
    static QFont make(const QString& family, const QString& fallback, int pixelSize, bool bold);
};
