/*
 * Tests how Report finds and reads its template. loadTemplate joins PathReportes and the file name
 * as plain text, and uses the working folder when the variable is unset. A template that cannot be
 * found renders as one blank page, and ReportTemplate::fromJson gives an empty template for
 * content it cannot read.
 */
#include "PdfText.h"
#include "Report.h"
#include "ReportRenderer.h"
#include "ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One title item, so a template that is found gives a non-empty layout.
const QByteArray kTemplate = R"({"title": {"height": 30, "items": [{"x": 0, "y": 0, "width": 700, "height": 20,
    "text": "Plantilla encontrada"}]}})";

// "PathReportes" and the working folder belong to the process: each case puts them back.
class TemplateLocation : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Whether it was set is kept apart, since qgetenv gives an empty value both for unset and
        // for set-to-empty, and TearDown must restore the right one.
        m_hadPath = qEnvironmentVariableIsSet("PathReportes");
        m_oldPath = qgetenv("PathReportes");
        m_oldCurrent = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(m_oldCurrent);
        if (m_hadPath) {
            qputenv("PathReportes", m_oldPath);
        } else {
            qunsetenv("PathReportes");
        }
    }
    // ASSERT_TRUE here ends only this helper, not the test.
    void writeTemplate(const QString& path) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kTemplate);
    }

    QTemporaryDir folder;

private:
    bool m_hadPath = false;
    QByteArray m_oldPath;
    QString m_oldCurrent;
};

struct LocationCase {
    const char* name;
    // Relative to the temporary folder; nullptr leaves "PathReportes" unset.
    const char* pathReportes;
    const char* writtenAs;
    bool found;
};

class ReportTemplateLocation : public TemplateLocation, public testing::WithParamInterface<LocationCase> { };

TEST_P(ReportTemplateLocation, JoinsPathReportesAndTheFileNameAsTheyStand)
{
    const LocationCase& location = GetParam();
    // Both folders exist in every case, so only PathReportes decides which one is searched.
    QDir(folder.path()).mkpath(u"reportes"_s);
    QDir(folder.path()).mkpath(u"trabajo"_s);
    QDir::setCurrent(folder.filePath(u"trabajo"_s));
    if (location.pathReportes != nullptr) {
        // The value is the temporary folder plus the case's text, trailing separator and all.
        qputenv("PathReportes", folder.filePath(QString::fromUtf8(location.pathReportes)).toLocal8Bit());
    } else {
        qunsetenv("PathReportes");
    }
    writeTemplate(folder.filePath(QString::fromUtf8(location.writtenAs)));

    Report report;
    report.loadTemplate(u"Red_Tevo_OperRealizadas.fr3"_s);

    // A non-empty layout is the sign the template was found and read.
    EXPECT_EQ(!report.layout().isEmpty(), location.found);
}

INSTANTIATE_TEST_SUITE_P(Locations, ReportTemplateLocation,
    testing::Values(LocationCase {"FolderWithSeparator", "reportes/", "reportes/Red_Tevo_OperRealizadas.fr3", true},
        // Without its separator the value is a prefix of the file name, not a folder.
        LocationCase {"FolderWithoutSeparator", "reportes", "reportes/Red_Tevo_OperRealizadas.fr3", false},
        LocationCase {"PrefixWithoutSeparator", "reportes", "reportesRed_Tevo_OperRealizadas.fr3", true},
        LocationCase {"UnsetUsesWorkingFolder", nullptr, "trabajo/Red_Tevo_OperRealizadas.fr3", true},
        LocationCase {"UnsetIgnoresOtherFolders", nullptr, "reportes/Red_Tevo_OperRealizadas.fr3", false}),
    [](const testing::TestParamInfo<LocationCase>& test) { return std::string(test.param.name); });

TEST_F(TemplateLocation, MissingTemplateGivesOneEmptyPage)
{
    // The folder does not exist, so no template can be found there.
    qputenv("PathReportes", (folder.path() + u"/no-existe/"_s).toLocal8Bit());
    Report report;
    // A variable is set, but with no template nothing prints it.
    report.setVariable(u"FechaInicial"_s, ReportVariables::literal(u"10/03/2024"_s));
    report.loadTemplate(u"Red_Tevo_OperRealizadas.fr3"_s);

    const QString pdf = folder.filePath(u"vacio.pdf"_s);
    // Writing the PDF must still succeed without a template.
    ASSERT_TRUE(ReportRenderer(report).writePdf(pdf));
    EXPECT_TRUE(report.layout().isEmpty());
    // Only the page break pdftotext writes after the single page: nothing drawn on it.
    EXPECT_EQ(pdfText(pdf), u"\f"_s);
}

TEST(ReportTemplate, UnreadableContentIsAnEmptyReport)
{
    // Empty content, truncated JSON and a JSON array instead of an object must each give an empty
    // template.
    for (const QByteArray& content : {QByteArray(), QByteArray("{\"title\": "), QByteArray("[1, 2]")}) {
        EXPECT_TRUE(ReportTemplate::fromJson(content).isEmpty()) << content.toStdString();
    }
}

} // namespace
