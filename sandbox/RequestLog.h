#pragma once

#include <QJsonArray>

#include <mutex>
#include <string>
#include <vector>

// Every request the services received, in order, for tests to check what a client sent.
class RequestLog {
public:
    struct Entry {
        std::string method;
        std::string path;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    };

    void add(Entry entry);
    // [{"method", "path", "target", "headers": {name: value}, "body"}, ...]
    QJsonArray toJson() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};
