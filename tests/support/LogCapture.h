#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

// Keeps, while it lives, every warning the module writes under one logging category, as a
// technician would read it on standard error. One at a time.
class LogCapture {
public:
    explicit LogCapture(QByteArray category)
        : m_category(std::move(category))
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList warnings;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_current != nullptr && type == QtWarningMsg && context.category != nullptr
            && s_current->m_category == context.category) {
            s_current->warnings.append(message);
            return;
        }
        if (s_current != nullptr && s_current->m_previous != nullptr) {
            s_current->m_previous(type, context, message);
        }
    }

    static inline LogCapture* s_current = nullptr;
    QByteArray m_category;
    QtMessageHandler m_previous = nullptr;
};
