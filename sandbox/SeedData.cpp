/*
 * Reads a seed JSON file into SeedData: credentials, top-up settings, the services catalogue with
 * its customers and bills, and the answer shape. Text fields accept strings or numbers and fall
 * back to defaults when missing, so most keys are optional. Load fails with a std::runtime_error
 * naming the file when the file cannot be read or is not a JSON object. It also fails when entidad
 * or usuario is missing, or when the shape is invalid.
 */
#include "SeedData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

std::string text(const QJsonObject& object, const char* key, const char* fallback = "")
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Numbers are taken where text is expected, written with up to 15 significant digits. So 1500
    // becomes "1500" and 12.5 becomes "12.5", while very large values come out in exponent form,
    // such as "1e+20".
    if (value.isDouble()) {
        return QString::number(value.toDouble(), 'g', 15).toStdString();
    }
    // A missing key, a boolean, null, an array or an object all give the fallback.
    return value.isString() ? value.toString().toStdString() : std::string(fallback);
}

std::vector<std::string> texts(const QJsonObject& object, const char* key)
{
    std::vector<std::string> values;
    for (const auto& value : object.value(QLatin1String(key)).toArray()) {
        // Elements that are not strings become empty strings rather than being dropped, so
        // positions in the list are kept.
        values.push_back(value.toString().toStdString());
    }
    return values;
}

std::vector<SeedData::Item> items(const QJsonObject& object, const char* key)
{
    std::vector<SeedData::Item> values;
    for (const auto& value : object.value(QLatin1String(key)).toArray()) {
        const QJsonObject item = value.toObject();
        // Tipo defaults to "Texto"; the other item fields default to empty.
        values.push_back({text(item, "Nombre"), text(item, "Valor"), text(item, "Tipo", "Texto"),
            text(item, "Etiqueta"), text(item, "Formato")});
    }
    return values;
}

SeedData::Bill bill(const QJsonObject& object)
{
    SeedData::Bill bill;
    bill.llavePago = text(object, "llavePago");
    bill.numero = text(object, "numero");
    bill.moneda = text(object, "moneda", "CRC");
    bill.monto = text(object, "monto");
    bill.periodo = text(object, "periodo");
    // A missing or non-boolean pagada reads as unpaid.
    bill.pagada = object.value(QLatin1String("pagada")).toBool();
    bill.consulta = items(object, "consulta");
    bill.pago = items(object, "pago");
    bill.reconsulta = items(object, "reconsulta");
    return bill;
}

SeedData::Customer customer(const QJsonObject& object)
{
    SeedData::Customer customer;
    customer.servicio = text(object, "servicio");
    customer.nombre = text(object, "nombre");
    customer.sinNombre = object.value(QLatin1String("sinNombre")).toBool();
    customer.identificacion = text(object, "identificacion");
    const QJsonObject keys = object.value(QLatin1String("llaves")).toObject();
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        // Each key type maps to one value; a value that is not a string gives an empty string.
        customer.llaves[key.key().toStdString()] = key.value().toString().toStdString();
    }
    customer.infoAdicional = items(object, "infoAdicional");
    customer.adicionales = items(object, "adicionales");
    for (const auto& value : object.value(QLatin1String("facturas")).toArray()) {
        customer.facturas.push_back(bill(value.toObject()));
    }
    return customer;
}

} // namespace

SeedData SeedData::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(
            "No se puede leer la semilla " + path.toStdString() + ": " + file.errorString().toStdString());
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // An empty file or a top-level array fails here; the offset tells where parsing stopped.
    if (!document.isObject()) {
        throw std::runtime_error("La semilla " + path.toStdString() + " no es un objeto JSON válido: "
            + error.errorString().toStdString() + " (posición " + std::to_string(error.offset) + ")");
    }
    const QJsonObject root = document.object();
    SeedData seed;

    const QJsonObject credentials = root.value(QLatin1String("credenciales")).toObject();
    seed.credenciales = {text(credentials, "entidad"), text(credentials, "usuario"), text(credentials, "clave")};
    // Only entidad and usuario are required; an empty clave is accepted.
    if (seed.credenciales.entidad.empty() || seed.credenciales.usuario.empty()) {
        throw std::runtime_error("La semilla " + path.toStdString() + " no define credenciales.entidad y usuario");
    }

    const QJsonObject topUps = root.value(QLatin1String("recargas")).toObject();
    seed.recargas.saldo = text(topUps, "saldo", "0.00");
    // A missing percentage reads as 0.
    seed.recargas.comisionPorcentaje = topUps.value(QLatin1String("comisionPorcentaje")).toDouble();
    seed.recargas.formatoFecha = text(topUps, "formatoFecha", "dd/MM/yyyy HH:mm:ss");
    // Phones are kept in sets, so a repeated number counts once.
    for (const std::string& telefono : texts(topUps, "telefonosFallidos")) {
        seed.recargas.telefonosFallidos.insert(telefono);
    }
    for (const std::string& telefono : texts(topUps, "telefonosSinVerificar")) {
        seed.recargas.telefonosSinVerificar.insert(telefono);
    }

    const QJsonObject services = root.value(QLatin1String("servicios")).toObject();
    // Without these keys the success code is "0" and the commission "0.00".
    seed.servicios.codigoExito = text(services, "codigoExito", "0");
    seed.servicios.comision = text(services, "comision", "0.00");
    seed.servicios.saldos = items(services, "saldos");
    for (const auto& value : services.value(QLatin1String("catalogo")).toArray()) {
        const QJsonObject service = value.toObject();
        seed.servicios.catalogo.push_back(
            {text(service, "servicio"), text(service, "nombre"), texts(service, "tiposLlave")});
    }
    for (const auto& value : services.value(QLatin1String("clientes")).toArray()) {
        seed.servicios.clientes.push_back(customer(value.toObject()));
    }

    try {
        // A missing "forma" reaches AnswerShape::parse as an empty object. Its invalid_argument is
        // rethrown as runtime_error naming the file, like the other load failures.
        seed.forma = AnswerShape::parse(root.value(QLatin1String("forma")).toObject());
    } catch (const std::invalid_argument& invalid) {
        throw std::runtime_error("La semilla " + path.toStdString() + " tiene una forma inválida: " + invalid.what());
    }
    return seed;
}
