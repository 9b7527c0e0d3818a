#pragma once

#include "Statement.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class TRDatos;
class Dialogs;
struct WorkstationFormats;

// A fresh database made from the module's schema, served by the local Firebird server.
// Each instance owns its own file, so suites never see each other's rows.
class TestDatabase {
public:
    explicit TestDatabase(const QString& name, bool withDemoData = false);
    ~TestDatabase();

    QString path() const { return m_path; }
    // How a station reaches it: "localhost:" + path.
    QString serverName() const;

    // A datos.ini pointing at this database through the server, in a folder of the test's own.
    QString writeSettings(const QString& server = QStringLiteral("localhost")) const;
    QString settingsDir() const { return m_settingsDir.path(); }

    // A data module connected to this database as the module connects at start-up.
    std::unique_ptr<TRDatos> connectDataModule(Dialogs& dialogs, const WorkstationFormats& formats) const;

    // Another station's view: each call runs on a connection and transaction of its own,
    // committed at the end.
    FieldRow readOne(const QString& sql) const;
    void execute(const QString& sql) const;

private:
    QString m_path;
    QTemporaryDir m_settingsDir;
};
