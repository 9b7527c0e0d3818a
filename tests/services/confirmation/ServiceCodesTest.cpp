/*
 * Tests the two readers in ServiceCodes. procedimientoExitoso treats an answer code as success
 * only when it reads as the integer zero, so "00" counts and "1" or "" does not. RetornaTipoLlave
 * maps a stored key type number to the name sent to the network. For text that is not a whole
 * number, both throw ConversionError with the text "'<code>' no es un valor entero válido", yet an
 * empty code throws only in RetornaTipoLlave.
 */
#include "RedTevoError.h"
#include "ServiceCodes.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(ServiceCodesTest, AnAnswerSucceedsOnlyWithAZeroCode)
{
    const struct {
        QString code;
        bool success;
    } cases[] = {{u"0"_s, true}, {u"00"_s, true}, {u"000"_s, true}, {u"1"_s, false}, {u"-1"_s, false}, {u""_s, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(ServiceCodes::procedimientoExitoso(c.code), c.success);
    }
}

TEST(ServiceCodesTest, KeyTypesAreSentByTheNameTheNetworkExpects)
{
    // Type 2 is sent as "2" itself; types 6 and 9, zero and negative numbers give an empty name.
    const struct {
        QString stored;
        QString sent;
    } cases[] = {
        {u"1"_s, u"Cedula"_s},
        {u"2"_s, u"2"_s},
        {u"3"_s, u"Factura"_s},
        {u"4"_s, u"Localizacion"_s},
        {u"5"_s, u"NISE"_s},
        {u"6"_s, u""_s},
        {u"7"_s, u"Telefono"_s},
        {u"8"_s, u"Red"_s},
        {u"9"_s, u""_s},
        {u"0"_s, u""_s},
        {u"-7"_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(ServiceCodes::RetornaTipoLlave(c.stored).toStdString(), c.sent.toStdString());
    }
}

TEST(ServiceCodesTest, ACodeThatIsNotAWholeNumberIsAConversionError)
{
    const struct {
        QString code;
        // A function pointer adapts both readers to one signature so one loop can drive them; the
        // result is discarded, only the exception matters.
        bool (*read)(const QString&);
    } cases[] = {
        {u"0A"_s, [](const QString& code) { return ServiceCodes::procedimientoExitoso(code); }},
        {u"7.0"_s, [](const QString& code) { return ServiceCodes::RetornaTipoLlave(code).isEmpty(); }},
        {u""_s, [](const QString& code) { return ServiceCodes::RetornaTipoLlave(code).isEmpty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        try {
            c.read(c.code);
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.text(), u"'%1' no es un valor entero válido"_s.arg(c.code));
        }
    }
}
