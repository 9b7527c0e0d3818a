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
    explicit SingleInstance(QString name = defaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultName();

    // True when another start already runs; it has then been told to come to the front.
    bool notifyRunningInstance();
    // Takes the name for this start. A socket left behind by a start that crashed is removed.
    bool listen();

signals:
    void activationRequested();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};
