#pragma once

#include "CodePage.h"

#include <QByteArray>
#include <QString>

// The byte-level rules of a 40-column receipt. Everything here works on the bytes the printer
// receives (text in the printer's table and ESC/POS commands), because widths count bytes,
// control bytes included.
class TicketLayout {
public:
    static constexpr qsizetype kWidth = 40;
    static constexpr qsizetype kAmountWidth = 15;
    // The printer's code page 437 prints this byte as the colón sign. A printer set to
    // Windows-1252 gets the same byte, as the host's tickets always sent it.
    static constexpr char kColonSign = '\x9B';
    static inline const QByteArray kDoubleHeightOn = QByteArrayLiteral("\x1B\x21\x10");
    // ESC ! 1: ends double height (and asks for the printer's font B, as the host's tickets do).
    static inline const QByteArray kDoubleHeightOff = QByteArrayLiteral("\x1B\x21\x01");
    static inline const QByteArray kPartialCut = QByteArrayLiteral("\x1B\x69");
    static constexpr int kBlankLinesBeforeCut = 9;
    // The one header style the top-up tickets print in double height.
    static inline const QString kDoubleHeightStyle = QStringLiteral("Negrita");

    // Blanks in front so the text sits in the middle of 40 columns; a text of 39 bytes or more
    // is returned as it is, and no blanks are added behind.
    static QByteArray Centrado(const QByteArray& text);
    // Trims blanks and control bytes from both ends and puts blanks in front up to 15 bytes; a
    // longer value is not cut.
    static QByteArray AlinearDerecha(const QByteArray& value);

    // The control bytes count toward the centring, so the text sits a little left of centre,
    // as on the host's tickets.
    static QByteArray doubleHeightLine(const QByteArray& text);
    // A header line of the top-up ticket: double height when `estilo` is exactly "Negrita",
    // otherwise the text centred.
    static QByteArray styledHeader(const QByteArray& text, const QString& estilo);
    // The colón sign written right before an amount (in the printer's table), without a blank.
    static QByteArray colones(const QString& amount, CodePage::Table table = CodePage::Table::Cp437);
    static QByteArray separator(char fill = '-');
};
