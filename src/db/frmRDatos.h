#pragma once

#include "DataSet.h"
#include "DatabaseConnection.h"
#include "QueryRunner.h"
#include "Transaction.h"
#include "WorkstationFormats.h"

#include <array>
#include <optional>

class Dialogs;

// The data module: one connection to the host's database with its two transactions, the two
// statement runners and every dataset the module works with, for the whole run.
class TRDatos {
public:
    // `settingsPath` is the station's datos.ini (next to the executable in production).
    TRDatos(Dialogs& dialogs, const WorkstationFormats& formats, QString settingsPath);

    // The account under which every station of the host reaches its database.
    static inline const QString kDatabaseUser = QStringLiteral("QUIRANTE");
    static inline const QString kDatabasePassword = QStringLiteral("4MKTH2Wq");

    static QString defaultSettingsPath();
    QString settingsPath() const { return m_settingsPath; }

    bool ConectarBaseDatos(DatabaseConnection& database, Transaction& readTransaction, Transaction& writeTransaction,
        const QString& user, const QString& password, const QString& pathKey);
    // Never given twice, whether or not anything is committed afterwards.
    qint64 NextGeneratorValue(const QString& generator, qint64 step);
    // The host name, at most as long as the printer table's computer column; nothing when the
    // system cannot tell it (the caller keeps what it had).
    std::optional<QString> GetComputerName() const;
    QString VerVariable(const QString& name) const;

    void TTransaccionesRedTevoCalcFields(DataSet& dataSet);
    void TServicios_RedTevoCalcFields(DataSet& dataSet);
    void TServicios_RedTevoAfterPost(DataSet& dataSet);

    // In the order start-up opens them.
    std::array<DataSet*, 7> dataSets();

    DatabaseConnection dbPVentas;
    Transaction TLee;
    Transaction TGraba;
    QueryRunner Query_Graba;
    QueryRunner Query_Lee;
    DataSet TPuertos;
    DataSet TTransaccionesRedTevo;
    DataSet TConfig;
    DataSet TLocalizacion;
    DataSet TCaja_Diaria;
    DataSet TServicios_RedTevo;
    DataSet TFiltraServiciosRedTevo;

private:
    Dialogs& m_dialogs;
    WorkstationFormats m_formats;
    QString m_settingsPath;
};
