#pragma once

#include "AnswerShape.h"
#include "ReferenceNumbers.h"
#include "ServiceContract.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <mutex>
#include <string>

class PublicServices;
class TopUpService;

// The whole simulated network behind both SOAP services: one state, seeded from a file,
// changed by one request at a time as the real network would see them.
class PaymentNetwork {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    // Throws std::runtime_error when the seed cannot be read.
    explicit PaymentNetwork(QString seedPath);
    ~PaymentNetwork();
    PaymentNetwork(const PaymentNetwork&) = delete;
    PaymentNetwork& operator=(const PaymentNetwork&) = delete;

    // Back to the seed: the shape of the answers, and unless the ledger is kept, the balances,
    // bills and the day's record as they were at the start. The numbers handed out keep
    // growing, so no reference is given twice in one run.
    void reset(bool keepLedger);
    Answer answer(ServiceContract::Kind service, const std::string& requestBody);

    void setShape(AnswerShape shape);
    // {"recargas": {"saldo", "recargas": [...]}, "servicios": {"saldo", "pagos": [...]}}
    QJsonObject ledger();

private:
    void load(bool keepLedger);

    std::mutex m_mutex;
    QString m_seedPath;
    ReferenceNumbers m_numbers;
    AnswerShape m_shape;
    std::unique_ptr<TopUpService> m_topUps;
    std::unique_ptr<PublicServices> m_publicServices;
};
