#pragma once

#include "AnswerShape.h"

#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

// What the simulated network knows when it starts: the point of sale's credentials, its two
// balances, how carriers treat some numbers, and the customers with their bills. Read from a
// JSON file, so a trainer can stage the cases a cashier should meet.
class SeedData {
public:
    // A name/value item of additional data; a balance entry uses the same five texts.
    struct Item {
        std::string Nombre;
        std::string Valor;
        std::string Tipo;
        std::string Etiqueta;
        std::string Formato;
    };

    struct Bill {
        std::string llavePago;
        std::string numero;
        std::string moneda;
        std::string monto;
        // Year and month, "YYYYMM": the period a re-query reports.
        std::string periodo;
        bool pagada = false;
        // Items of the bill query, of the payment (what the service's receipt prints), and
        // those only a re-query adds.
        std::vector<Item> consulta;
        std::vector<Item> pago;
        std::vector<Item> reconsulta;
    };

    struct Customer {
        std::string servicio;
        // Empty: the answers carry empty Nombre elements.
        std::string nombre;
        // The answers leave the Nombre elements out altogether (the description allows it).
        bool sinNombre = false;
        std::string identificacion;
        // Key-type code to the customer's key of that type.
        std::map<std::string, std::string> llaves;
        // Items of the query answer's own InfoAdicional block, which comes before the
        // customer's Nombre: a till that takes the first Nombre with a value reads an item's.
        std::vector<Item> infoAdicional;
        std::vector<Item> adicionales;
        std::vector<Bill> facturas;
    };

    struct Service {
        std::string codigo;
        std::string nombre;
        std::vector<std::string> tiposLlave;
    };

    struct Credentials {
        std::string entidad;
        std::string usuario;
        std::string clave;
        bool accept(
            const std::string& givenEntidad, const std::string& givenUsuario, const std::string& givenClave) const
        {
            return givenEntidad == entidad && givenUsuario == usuario && givenClave == clave;
        }
    };

    struct TopUps {
        std::string saldo;
        double comisionPorcentaje = 0;
        // Qt date-time pattern of the answer's Fecha: the stations' date and time formats.
        std::string formatoFecha;
        std::set<std::string> telefonosFallidos;
        std::set<std::string> telefonosSinVerificar;
    };

    struct Services {
        std::string codigoExito;
        std::string comision;
        std::vector<Item> saldos;
        std::vector<Service> catalogo;
        std::vector<Customer> clientes;
    };

    // Throws std::runtime_error with a Spanish text naming the file and the fault.
    static SeedData load(const QString& path);

    Credentials credenciales;
    TopUps recargas;
    Services servicios;
    AnswerShape forma;
};
