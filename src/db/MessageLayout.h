#pragma once

#include "FieldValue.h"

#include <QStringList>

#include <vector>

namespace Firebird {
class IAttachment;
class IMessageMetadata;
class ITransaction;
} // namespace Firebird

// Where each value sits in a Firebird message buffer, and how values go in and out of it.
// Text crosses as Windows-1252 bytes; a text longer than its column is cut when the caller
// allows it (writes), so that a row is never refused for one long value.
class MessageLayout {
public:
    MessageLayout() = default;
    explicit MessageLayout(Firebird::IMessageMetadata* metadata);

    struct Slot {
        QString name;
        unsigned type = 0;
        int subType = 0;
        unsigned length = 0;
        int scale = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };

    const std::vector<Slot>& entries() const { return m_slots; }
    unsigned messageLength() const { return m_messageLength; }
    QStringList names() const;
    // Parameters carry no names of their own in the metadata; messages use the ones given here.
    void setNames(const QStringList& names);

    struct Context {
        Firebird::IAttachment* attachment = nullptr;
        Firebird::ITransaction* transaction = nullptr;
    };

    void write(std::size_t index, const FieldValue& value, unsigned char* buffer, const Context& context,
        bool cutLongTexts) const;
    FieldValue read(std::size_t index, const unsigned char* buffer, const Context& context) const;

private:
    std::vector<Slot> m_slots;
    unsigned m_messageLength = 0;
};
