/*
 * Keeps every received request in arrival order behind a mutex, so server handler threads can add
 * entries while the admin endpoint reads or clears the list. toJson renders each entry as one JSON
 * object, folding its header pairs into a single name-to-value object.
 */
#include "RequestLog.h"

#include <QJsonObject>

void RequestLog::add(Entry entry)
{
    const std::lock_guard lock(m_mutex);
    m_entries.push_back(std::move(entry));
}

QJsonArray RequestLog::toJson() const
{
    // The lock is held for the whole rendering, so no entry is added or cleared partway through.
    const std::lock_guard lock(m_mutex);
    QJsonArray entries;
    for (const Entry& entry : m_entries) {
        QJsonObject headers;
        for (const auto& [name, value] : entry.headers) {
            const QString key = QString::fromStdString(name);
            const QString text = QString::fromStdString(value);
            // A repeated header reads as its values joined, as HTTP allows.
            headers.insert(
                key, headers.contains(key) ? headers.value(key).toString() + QStringLiteral(", ") + text : text);
        }
        // The body is decoded as UTF-8; invalid byte sequences become replacement characters
        // rather than failing the entry.
        entries.append(QJsonObject {{QStringLiteral("method"), QString::fromStdString(entry.method)},
            {QStringLiteral("path"), QString::fromStdString(entry.path)},
            {QStringLiteral("target"), QString::fromStdString(entry.target)}, {QStringLiteral("headers"), headers},
            {QStringLiteral("body"), QString::fromUtf8(entry.body.data(), static_cast<qsizetype>(entry.body.size()))}});
    }
    return entries;
}

void RequestLog::clear()
{
    const std::lock_guard lock(m_mutex);
    m_entries.clear();
}
