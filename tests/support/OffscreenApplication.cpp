#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The windows need a GUI application; the offscreen platform lets them run without a display. A
// suite of window tests lists this file among its sources.
class OffscreenApplication : public testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        // The module's own version, as start-up gives it.
        QCoreApplication::setApplicationVersion(QStringLiteral(REDTEVO_VERSION));
    }
    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[14] = "redtevo-tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

[[maybe_unused]] testing::Environment* const kApplication = testing::AddGlobalTestEnvironment(new OffscreenApplication);

} // namespace
