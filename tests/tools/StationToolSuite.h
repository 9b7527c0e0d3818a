#pragma once

#include "DatabaseSuite.h"
#include "SandboxProcess.h"
#include "ToolProcess.h"

#include <QTemporaryDir>

// redtevo-tool run against a station as support staff run it: a database of the suite's own
// with the demo data whose two service addresses point at the simulated network, and a
// datos.ini for it in a folder of the test's own, where the tool runs.
class StationToolSuite : public DatabaseSuite {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The tool with these arguments and the station's datos.ini.
    ToolProcess::Outcome tool(QStringList arguments) const;
    int count(const QString& sql) const;
    // Carlos Mora's ICE Telefonía bill paid at the network as the tab's payment pays it, sent
    // with the till's reference `tillReference`; the reference the network gave the payment.
    QString payAtTheNetwork(const QString& tillReference = QStringLiteral("s1"));

    static inline SandboxProcess* sandbox = nullptr;
    QTemporaryDir dir;
    QString settings = dir.filePath(QStringLiteral("datos.ini"));
};
