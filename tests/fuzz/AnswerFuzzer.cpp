// Arbitrary bytes as a service answer: parse, tree and every reader must never crash.
#include "FixedClock.h"
#include "GatewayError.h"
#include "ResponseReader.h"
#include "XmlAnswer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FixedClock clock {QDateTime(QDate(2026, 12, 12), QTime(12, 0))};
    const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const XmlAnswer answer(raw);
        ResponseReader reader(clock, WorkstationFormats {});
        for (bool services : {false, true}) {
            reader.lecturaServicios = services;
            reader.ParseXML(answer.root());
            for (const char* name : {"SOAP-ENV:Body", "Monto", "periodo", "Item", "a"}) {
                const QString key = QString::fromLatin1(name);
                reader.valornodo(key);
                reader.valorNodoChild(key);
                reader.obtenerCantidadDelNodo(key);
            }
        }
    } catch (const GatewayError&) {
        // Not XML: the call fails with a message; that is the expected outcome.
    }
    return 0;
}
