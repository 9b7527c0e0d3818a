#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a desktop logout, a service manager, Ctrl+C) ask the module to
// end. A signal handler may call almost nothing, so it only writes a byte to a socket pair; the
// event loop reads it and emits stopRequested, where the module ends as "Cerrar" ends it.
// One object per process.
class StopSignals : public QObject {
    Q_OBJECT

public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Takes the three signals over from whatever handled them before. The database client puts
    // in handlers of its own when it first attaches, which end its connections under the
    // module's feet (a crash with a server, nothing at all with the embedded engine), so this
    // runs once the database is open. False when the signals could not be taken.
    bool install();
    // A stop arrived, whether or not anything was listening to stopRequested then.
    bool requested() const { return m_requested; }

signals:
    void stopRequested();

private:
    static void handle(int signal);
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
    bool m_installed = false;
    bool m_requested = false;
};
