/*
 * Implements the database subcommands: init-db creates a database file, db-check lists what the
 * schema lacks, and upgrade-db adds the REDTEVO_PENDIENTES table. init-db works from its path
 * alone. The other two first open the station's database through StationSetup and return 1 if that
 * fails. Success is reported on standard output and failure on standard error, where a
 * RedTevoError's text is shown as it is.
 */
#include "DatabaseCommands.h"

#include "RedTevoError.h"
#include "SchemaCheck.h"
#include "SchemaInstaller.h"
#include "StationSetup.h"

#include <iostream>

int DatabaseCommands::initDb(const QStringList& arguments)
{
    // Every argument not starting with "--" is positional, so in "init-db PATH --demo" only PATH
    // remains, and two paths or none give usage code 2.
    QStringList positional;
    for (const QString& argument : arguments) {
        if (!argument.startsWith(u"--")) {
            positional.append(argument);
        }
    }
    if (positional.size() != 1) {
        std::cerr << "uso: redtevo-tool init-db RUTA [--demo]" << std::endl;
        return 2;
    }
    try {
        // The user and password are TRDatos' constants; --demo counts wherever it appears among
        // the arguments.
        SchemaInstaller::createDatabase(positional.front(), TRDatos::kDatabaseUser, TRDatos::kDatabasePassword,
            arguments.contains(QStringLiteral("--demo")));
    } catch (const RedTevoError& error) {
        std::cerr << "No se pudo crear la base de datos " << positional.front().toStdString() << ":\n"
                  << error.text().toStdString() << std::endl;
        return 1;
    }
    std::cout << "Base de datos creada: " << positional.front().toStdString() << std::endl;
    return 0;
}

int DatabaseCommands::dbCheck(const QStringList& arguments)
{
    StationSetup station(arguments);
    if (!station.connect()) {
        return 1;
    }
    TRDatos& datos = station.datos();
    const QStringList missing = SchemaCheck::missing(datos.dbPVentas);
    // Each missing item goes on its own line, and any item at all makes the exit code 1.
    for (const QString& line : missing) {
        std::cout << line.toStdString() << '\n';
    }
    if (!missing.isEmpty()) {
        return 1;
    }
    std::cout << "La base de datos " << datos.dbPVentas.databaseName().toStdString()
              << " tiene todo lo que el módulo necesita." << std::endl;
    return 0;
}

int DatabaseCommands::upgradeDb(const QStringList& arguments)
{
    StationSetup station(arguments);
    if (!station.connect()) {
        return 1;
    }
    TRDatos& datos = station.datos();
    const std::string name = datos.dbPVentas.databaseName().toStdString();
    try {
        // A false result means the table was already there, which still counts as success and
        // returns 0.
        if (!SchemaInstaller::upgrade(datos.dbPVentas)) {
            std::cout << "La base de datos " << name << " ya tenía la tabla REDTEVO_PENDIENTES; no se cambió nada."
                      << std::endl;
            return 0;
        }
    } catch (const RedTevoError& error) {
        std::cerr << "No se pudo agregar la tabla REDTEVO_PENDIENTES a " << name << ":\n"
                  << error.text().toStdString() << std::endl;
        return 1;
    }
    std::cout << "Se agregó la tabla REDTEVO_PENDIENTES a la base de datos " << name << "." << std::endl;
    return 0;
}
