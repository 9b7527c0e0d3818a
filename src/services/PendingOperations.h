#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class Clock;
class SessionValues;
class Statement;
class TRDatos;

// The station's own word that a money-moving request left, committed before it leaves: when the
// answer never comes back, or cannot be recorded, the record stays open and tells that the
// network may have charged while the journals say nothing. Day closes are kept here as well.
class PendingOperations {
public:
    // What was sent (OPERACION).
    static inline const QString kRecarga = QStringLiteral("Recarga");
    static inline const QString kPago = QStringLiteral("Pago");
    static inline const QString kReversion = QStringLiteral("Reversion");
    static inline const QString kCierre = QStringLiteral("Cierre");

    // Where it stands (ESTADO). Sent, no answer recorded: the operation is in doubt.
    static inline const QString kEnviada = QStringLiteral("Enviada");
    // The answer recorded as every answer is.
    static inline const QString kRegistrada = QStringLiteral("Registrada");
    // Verified: the network charged, and what the lost answer skipped is still to be done.
    static inline const QString kAplicada = QStringLiteral("Aplicada");
    // Verified and completed: the cash-journal entry and the receipt made from the re-query.
    static inline const QString kCompletada = QStringLiteral("Completada");
    // Verified: the network did not charge.
    static inline const QString kNoAplicada = QStringLiteral("No aplicada");

    static const QString kInDoubtNotice;

    struct Request {
        QString operacion;
        QString codServicio;
        // The voucher of a sale, the till's reference of a payment, the payment's reference of a
        // reversal, the day of a close.
        QString referencia;
        QString llave;
        QString monto;
    };

    struct Record {
        qint64 id = 0;
        QString estacion;
        QString usuario;
        QDateTime fechaHora;
        QString operacion;
        QString codServicio;
        QString referencia;
        QString llave;
        QString monto;
        QString estado;
        QString resultado;
        QDateTime fechaResolucion;
    };

    PendingOperations(TRDatos& datos, const SessionValues& session, const Clock& clock);
    ~PendingOperations();
    PendingOperations(const PendingOperations&) = delete;
    PendingOperations& operator=(const PendingOperations&) = delete;

    // Commits the record, "Enviada"; its key. Throws, saying that nothing was sent, when it
    // cannot be committed: then the request must not leave.
    qint64 remember(const Request& request);
    // The answer of the request `open` names (if any) is recorded, in the commit that stores its
    // journal row: `storeRow` writes and commits that row in the write transaction, and `open` is
    // emptied. When the row fails, neither it nor the settling stays; when the settling cannot be
    // written, the row is stored alone and the record stays open, to be verified like a lost
    // answer, which costs a re-query and never a second charge.
    template <typename StoreRow> void settleWith(std::optional<qint64>& open, StoreRow storeRow)
    {
        if (!open || !markSettled(*open)) {
            storeRow();
            return;
        }
        try {
            storeRow();
        } catch (...) {
            giveUpWrite();
            throw;
        }
        open.reset();
    }
    // A new state written in the commit of what `write` stores in the write transaction (the
    // cash entry of a completion): both are kept or neither. When `write` stores nothing, the
    // state is committed alone. Throws when either cannot be written.
    template <typename Write> void resolveWith(qint64 id, const QString& estado, const QString& resultado, Write write)
    {
        try {
            mark(id, estado, resultado);
            write();
            commitWrite();
        } catch (...) {
            forget(m_update);
            throw;
        }
    }
    // What a failure's message adds while the request's record is open.
    static QString noticeFor(const std::optional<qint64>& open);
    // Commits a new state and what the network said.
    void resolve(qint64 id, const QString& estado, const QString& resultado);
    // This station's records that still need the cashier: sent without a recorded answer, or
    // found charged and not completed; oldest first.
    QList<Record> toSeeTo();
    std::optional<Record> find(qint64 id);
    // Every station's records of one operation on one service and reference, oldest first: the
    // closes of a service's day.
    QList<Record> recordsOf(const QString& operacion, const QString& codServicio, const QString& referencia);
    // Whether the record was made at this station, whose till its cash entry belongs to.
    bool isOwn(const Record& record) const;

private:
    // The record marked as settled in the write transaction, left for the next commit; false
    // (nothing left pending) when it cannot be.
    bool markSettled(qint64 id);
    // The new state in the write transaction, uncommitted.
    void mark(qint64 id, const QString& estado, const QString& resultado);
    void giveUpWrite();
    // Whatever the write transaction still holds.
    void commitWrite();
    // Prepared on first use, so that a database without the table still starts the module.
    Statement& prepared(std::unique_ptr<Statement>& statement, const QString& sql);
    // A statement that failed may have failed with its connection: it is prepared again next
    // time, and what its transaction held is given up.
    void forget(std::unique_ptr<Statement>& statement);
    static QList<Record> fetchAll(Statement& statement, TRDatos& datos);

    TRDatos& m_datos;
    const SessionValues& m_session;
    const Clock& m_clock;
    std::unique_ptr<Statement> m_insert;
    std::unique_ptr<Statement> m_update;
    std::unique_ptr<Statement> m_openOfStation;
    std::unique_ptr<Statement> m_byId;
    std::unique_ptr<Statement> m_byOperation;
};
