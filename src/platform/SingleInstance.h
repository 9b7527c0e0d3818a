#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running module per user and desktop. The first start listens on a local socket named
// after the module, the user and the display; a later start finds it, tells it to come to the
// front, and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Start {
        Runs, // this start is the module of this user and display
        AlreadyRunning, // another start runs; it has been told to come to the front
        Failed, // the name could not be taken: errorString() says why
    };

    explicit SingleInstance(QString name = defaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultName();

    // Decides whether this start runs. Asking for a running start and taking the name happen
    // under a lock file that every start of the name shares, so however starts interleave only
    // one runs, and a socket nobody answers on is known to be left by a start that crashed and
    // is removed.
    Start claim();
    QString errorString() const { return m_error; }

signals:
    void activationRequested();

private:
    bool notifyRunningInstance(bool& stale);
    bool listen();

    QString m_name;
    QString m_error;
    QLocalServer* m_server = nullptr;
};
