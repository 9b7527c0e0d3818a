#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fonts and PDF output need a GUI application; the offscreen platform gives one without a display.
class OffscreenGuiApplication : public testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    int m_argc = 1;
    char m_name[13] = "report_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_application;
};

[[maybe_unused]] testing::Environment* const kApplication
    = testing::AddGlobalTestEnvironment(new OffscreenGuiApplication);

} // namespace
