/*
 * Holds the service list as function-local statics built once on first call and hands out
 * references and pointers into them. Each lookup by position goes through at(), which turns an
 * out-of-range index into nullptr, so keyType() rejects a bad service and a bad key position in
 * one check. offered() cuts the list at position kTigo, and captionOf() maps a code back to its
 * caption by a linear scan.
 */
#include "ServiceCatalogue.h"

using namespace Qt::Literals::StringLiterals;

const QList<ServiceCatalogue::Service>& ServiceCatalogue::services()
{
    // The codes are the network's; the key-type code "2" is "Contrato" for some services and
    // "NISE-CNFL" or "Teléfono" for others.
    static const KeyType cedula {u"Cédula (#-####-####)"_s, u"1"_s, u"Cédula"_s};
    static const KeyType contrato {u"Contrato"_s, u"2"_s, u"Contrato"_s};
    // Order matters: the positions here are what kTigo and kRegistroUnico name and what the
    // window's service index selects, so inserting an entry shifts both. Only the three key types
    // of code 27 set a maxLength; every other one keeps 0, meaning no limit.
    static const QList<Service> list = {
        {u"ICE Telefonía"_s, u"25"_s, {{u"Teléfono"_s, u"7"_s, u"Teléfono"_s}}},
        {u"ICE Electricidad"_s, u"27"_s,
            {{u"Factura"_s, u"3"_s, u"Factura"_s, 11}, {u"Localización"_s, u"4"_s, u"Localización"_s, 22},
                {u"NISE"_s, u"5"_s, u"NISE"_s, 7}}},
        {u"Acueductos y Alcantarillados (AyA)"_s, u"28"_s, {{u"NISE"_s, u"5"_s, u"NISE"_s}}},
        {u"JASEC"_s, u"23"_s, {contrato}},
        {u"CNFL"_s, u"24"_s, {cedula, {u"NISE-CNFL"_s, u"2"_s, u"NISE-CNFL"_s}, {u"Factura"_s, u"3"_s, u"Factura"_s}}},
        {u"Serv Públicos Heredia electricidad"_s, u"22"_s, {cedula, contrato}},
        {u"Serv Públicos Heredia agua"_s, u"21"_s, {cedula, contrato}},
        {u"Tigo"_s, u"31"_s, {contrato}},
        {u"Registro Unico (Eventos Deportivos)"_s, u"1"_s,
            {cedula, {u"Teléfono"_s, u"2"_s, u"Teléfono"_s}, {u"Reservación(AAA1-0)"_s, u"3"_s, u"Reservación"_s}}},
    };
    return list;
}

const ServiceCatalogue::Service* ServiceCatalogue::at(int index)
{
    const QList<Service>& list = services();
    return index >= 0 && index < list.size() ? &list[index] : nullptr;
}

QList<ServiceCatalogue::Service> ServiceCatalogue::offered()
{
    return services().mid(0, kTigo);
}

QString ServiceCatalogue::captionOf(const QString& code)
{
    for (const Service& service : services()) {
        if (service.code == code) {
            return service.caption;
        }
    }
    return u"servicio "_s + code;
}

const ServiceCatalogue::KeyType* ServiceCatalogue::keyType(int serviceIndex, int keyTypeIndex)
{
    const Service* service = at(serviceIndex);
    if (service == nullptr || keyTypeIndex < 0 || keyTypeIndex >= service->keyTypes.size()) {
        return nullptr;
    }
    return &service->keyTypes[keyTypeIndex];
}
