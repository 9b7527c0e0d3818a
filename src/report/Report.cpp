#include "Report.h"

void Report::loadTemplate(const QString& fileName)
{
    setTemplate(ReportTemplate::fromFile(ReportTemplate::pathFor(fileName)));
}

void Report::setTemplate(ReportTemplate layout)
{
    m_layout = std::move(layout);
    m_variables = m_layout.variables;
}
