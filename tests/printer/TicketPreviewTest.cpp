#include "Ticket.h"
#include "TicketLayout.h"
#include "TicketPreview.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TicketPreview, ShowsATicketAsTheCp437PrinterPrintsIt)
{
    Ticket ticket;
    // The last text is 41 digits, so the preview wraps it at 40 columns and the X goes on its own
    // line.
    ticket.addLine(TicketLayout::doubleHeightLine("Tuyo Prepago"))
        .addLine(TicketLayout::Centrado("Monto de Recarga: " + TicketLayout::colones(u"1000"_s)))
        .addSeparator()
        .addText(u"Cédula Nº 3-101"_s)
        .addLine("TOTAL A PAGAR:      " + TicketLayout::AlinearDerecha(TicketLayout::colones(u"1,234.50"_s)))
        .addText(u"0123456789012345678901234567890123456789X"_s)
        .addEnd();

    // The ticket is written in the printer's own table, so its accents print as they are.
    const QString expected = u"[2x]             Tuyo Prepago\n"
                             "             Monto de Recarga: ¢1000\n"
                             "     ----------------------------------------\n"
                             "     Cédula Nº 3-101\n"
                             "     TOTAL A PAGAR:            ¢1,234.50\n"
                             "     0123456789012345678901234567890123456789\n"
                             "     X\n"
                             "\n\n\n\n\n\n\n\n\n"
                             "-------- corte --------\n"
                             "\n"_s;
    // Rendered with the default table, CP437.
    const QString shown = TicketPreview::render(ticket.bytes());
    EXPECT_EQ(shown, expected) << shown.toStdString();
}

TEST(TicketPreview, ShowsTheTableThePrinterIsSetTo)
{
    const QByteArray printed = Ticket(CodePage::Table::Windows1252)
                                   .addLine("TOTAL: " + TicketLayout::colones(u"1.500"_s, CodePage::Table::Windows1252))
                                   .addText(u"Cédula Energía"_s)
                                   .bytes();
    // A printer set to Windows-1252 shows its own glyph for the colón byte 0x9B.
    EXPECT_EQ(
        TicketPreview::render(printed, CodePage::Table::Windows1252), u"     TOTAL: ›1.500\n     Cédula Energía\n"_s);
    // The same bytes read as CP437: the é and í written under Windows-1252 show as CP437's Θ and
    // φ.
    EXPECT_EQ(TicketPreview::render(printed, CodePage::Table::Cp437), u"     TOTAL: ¢1.500\n     CΘdula Energφa\n"_s);
}

TEST(TicketPreview, TheDrawerPulseTakesItsThreeParametersWhateverTheyAre)
{
    // The TM-U 300 command leaves its CR LF to feed the paper; the short one uses them as times.
    EXPECT_EQ(TicketPreview::render("\x1B\x70\x00\x19\xFA\r\n"_ba), u"-------- cajón --------\n\n"_s);
    // The short form takes its CR LF as parameters, leaving only the rule.
    EXPECT_EQ(TicketPreview::render("\x1B\x70\x00\r\n"_ba), u"-------- cajón --------\n"_s);
}

TEST(TicketPreview, MarksControlBytesItDoesNotKnow)
{
    EXPECT_EQ(TicketPreview::render("\x1B\x40uno\x07\r\ndos\r\n\x1B\x21\x10tres\r\n"_ba),
        u"[??] uno\n     dos\n[2x] tres\n"_s);
    // A command cut off by the end of the bytes adds "?" to the marker, which then runs past the
    // five columns.
    EXPECT_EQ(TicketPreview::render("\x1B\x21\x10x\x1B"_ba), u"[2x?]x\n"_s);
}
