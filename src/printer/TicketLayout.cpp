/*
 * Stateless helpers that turn bytes already encoded into receipt lines; each returns a new array
 * and none of them cuts a text to fit.
 */
#include "TicketLayout.h"

QByteArray TicketLayout::Centrado(const QByteArray& text)
{
    // Integer division truncates toward zero, so a text longer than the line gets no blanks.
    const qsizetype padding = (kWidth - text.size()) / 2;
    // A text of 10 bytes gets (40 - 10) / 2 = 15 blanks in front; one of 39 bytes gets 1 / 2 = 0
    // and is returned unchanged.
    return padding > 0 ? QByteArray(padding, ' ') + text : text;
}

QByteArray TicketLayout::AlinearDerecha(const QByteArray& value)
{
    // Every byte up to 0x20 counts as blank, so tabs, CR and LF are trimmed too; the unsigned cast
    // keeps bytes from 0x80 up, such as the colón sign, from reading as negative and being
    // trimmed.
    const auto isTrimmed = [](char byte) { return static_cast<unsigned char>(byte) <= 0x20; };
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && isTrimmed(value[begin])) {
        ++begin;
    }
    while (end > begin && isTrimmed(value[end - 1])) {
        --end;
    }
    const QByteArray trimmed = value.mid(begin, end - begin);
    // An amount of 8 bytes gets 15 - 8 = 7 blanks in front.
    const qsizetype padding = kAmountWidth - trimmed.size();
    return padding > 0 ? QByteArray(padding, ' ') + trimmed : trimmed;
}

QByteArray TicketLayout::doubleHeightLine(const QByteArray& text)
{
    // The off sequence is appended after centring, so only the three bytes of the on sequence
    // count toward the width.
    return Centrado(kDoubleHeightOn + text) + kDoubleHeightOff;
}

QByteArray TicketLayout::styledHeader(const QByteArray& text, const QString& estilo)
{
    return estilo == kDoubleHeightStyle ? doubleHeightLine(text) : Centrado(text);
}

QByteArray TicketLayout::colones(const QString& amount, CodePage::Table table)
{
    return kColonSign + CodePage::encode(amount, table);
}

QByteArray TicketLayout::separator(char fill)
{
    return QByteArray(kWidth, fill);
}
