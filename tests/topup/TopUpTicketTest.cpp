#include "TopUpTicket.h"
#include "WorkstationFormats.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray spaces(int count)
{
    return QByteArray(count, ' ');
}

const QByteArray kRule(40, '-');

} // namespace

TEST(TopUpTicket, PrintsTheSaleLineByLine)
{
    const TopUpTicket::Sale sale {
        0, u"1000"_s, u"88887777"_s, 1523, u"cajero1"_s, QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7))};
    const TopUpTicket::Header header {u"demo.cajero"_s, u"Pulpería Demo"_s, u"Negrita"_s, u"Normal"_s};
    const QList<QByteArray> lines = TopUpTicket::EmitirTicket(sale, header, WorkstationFormats {}).lines();

    const QList<QByteArray> expected = {
        // 3 control bytes + 17 letters = 20: ten blanks in front, double height closed after the centring.
        spaces(10)
            + "\x1B\x21\x10"
              "ICE Kolbi Prepago"
              "\x1B\x21\x01",
        // "Monto de Recarga: " + colón + "1000" = 23 bytes, not double height with "Normal".
        spaces(8)
            + "Monto de Recarga: \x9B"
              "1000",
        kRule,
        "demo.cajero  Pulper\xED"
        "a Demo",
        "Fecha: 12/12/2026",
        "Hora: 09:05:07",
        "Por: cajero1",
        "Correlativo: 1523",
        kRule,
        "Numero Recargado: (506) 88887777",
        "Numero Transaccion: 1523",
        spaces(3) + "Marque el numero gratis 1150 para",
        spaces(10) + "consultar su recarga",
        kRule,
        spaces(12) + "50688887777-1523",
        kRule,
        spaces(10) + "Recarga por Red TEVO",
        spaces(7) + "En caso de alguna consulta",
        spaces(10) + "llamar al 2000-0000",
        kRule,
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        " ",
        "\x1B\x69",
    };
    EXPECT_EQ(lines, expected);
}

TEST(TopUpTicket, CarrierAndAmountLinesFollowTheHeaderStyles)
{
    const struct {
        int carrier;
        QString amount;
        QString firstStyle, secondStyle;
        QByteArray carrierLine, amountLine;
    } cases[] = {
        {1, u"2500"_s, u"Normal"_s, u"Negrita"_s, spaces(14) + "Tuyo Prepago",
            spaces(7)
                + "\x1B\x21\x10"
                  "Monto de Recarga: \x9B"
                  "2500\x1B\x21\x01"},
        {2, u"777"_s, u"negrita"_s, {}, spaces(11) + "Full Movil Prepago",
            spaces(9)
                + "Monto de Recarga: \x9B"
                  "777"},
    };
    for (const auto& c : cases) {
        const TopUpTicket::Sale sale {
            c.carrier, c.amount, u"60001111"_s, 9, u"cajero2"_s, QDateTime::currentDateTime()};
        const QList<QByteArray> lines
            = TopUpTicket::EmitirTicket(sale, {u"u"_s, u"e"_s, c.firstStyle, c.secondStyle}, WorkstationFormats {})
                  .lines();
        EXPECT_EQ(lines.at(0), c.carrierLine) << c.carrier;
        EXPECT_EQ(lines.at(1), c.amountLine) << c.carrier;
    }
}
