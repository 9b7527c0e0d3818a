#pragma once

#include <QList>
#include <QString>

// The services the tab offers, in list order, with the codes the public-services network
// expects and the kinds of customer key each one takes. Read by the entry checks, the queries
// and the journal; a position outside the list is no service.
class ServiceCatalogue {
public:
    struct KeyType {
        QString caption; // as listed ("Cédula (#-####-####)")
        QString code; // sent as TipoLlave of a query
        QString label; // the key's name on the labels and the grid ("Cédula")
        int maxLength = 0; // characters allowed as typed; 0 for no limit
    };

    struct Service {
        QString caption;
        QString code; // sent as Servicio and stored in COD_SERVICIO
        QList<KeyType> keyTypes;
    };

    // The nine entries of the list; the window drops the last two unless the station sells them.
    static const QList<Service>& services();
    // The service at a position of the list; nullptr outside it.
    static const Service* at(int index);
    // The services a station offers: the list without Tigo and Registro Unico, which the window
    // drops unless the station sells the extra services.
    static QList<Service> offered();
    // The caption of the service with that code; "servicio " + the code for one the list lacks.
    static QString captionOf(const QString& code);
    // The key type at a position of a service's key list; nullptr outside either list.
    static const KeyType* keyType(int serviceIndex, int keyTypeIndex);

    // Positions of the service list the flows name.
    static constexpr int kTigo = 7;
    // A sports events' register that answers several receipts at once; no step reads them yet.
    static constexpr int kRegistroUnico = 8;
};
