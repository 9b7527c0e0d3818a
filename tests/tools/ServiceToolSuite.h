#pragma once

#include "DatabaseSuite.h"
#include "SandboxProcess.h"
#include "ToolProcess.h"

#include <QDate>
#include <QTemporaryDir>

// A station as redtevo-tool's service commands find it: the station's database with the demo
// configuration, its two service addresses pointing at the simulated network over HTTP, and a
// datos.ini of its own. Each test starts with the network as it starts.
class ServiceToolSuite : public DatabaseSuite {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The tool on this station; `input` is what is typed at its console.
    ToolProcess::Outcome tool(QStringList arguments, const QByteArray& input = {}) const;

    // Pays Carlos Mora's ICE Telefonía bill at the simulated network as the tab's payment does,
    // sent with the till's reference `tillReference`; the reference the network gave the payment.
    QString payAtTheNetwork(const QString& tillReference = QStringLiteral("s1"));
    // A payment of Carlos Mora's bill, or one of its rows, as the tab records it; the number the
    // database gave it.
    int store(const QString& kind, const QString& referencia, const QDate& day = QDate(2026, 1, 15)) const;
    int count(const QString& sql) const;

    static inline SandboxProcess* sandbox = nullptr;
    QTemporaryDir dir;
    QString settings = dir.filePath(QStringLiteral("datos.ini"));
};
