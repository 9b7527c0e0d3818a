/*
 * Maps a Firebird message buffer, as described by its metadata, to FieldValues. The constructor
 * copies each column's name, type, subtype, length, scale and the offsets of its data and null
 * indicator into a slot. write converts a FieldValue to the slot's type and puts it at those
 * offsets, and read does the reverse. Text crosses as Windows-1252 bytes. Blobs are written and
 * read in segments through the context's attachment and transaction, with OpenBlob cancelling any
 * blob whose work fails before close.
 */
#include "MessageLayout.h"

#include "CodePage.h"
#include "DatabaseLog.h"
#include "FirebirdApi.h"

#include <cmath>
#include <cstring>

using namespace Firebird;

namespace {

// Each putSegment sends at most this many bytes: a 70000-byte text goes as 32768, 32768 and 4464.
constexpr unsigned kSegmentSize = 32 * 1024;

template <typename T> void put(unsigned char* at, T value)
{
    // memcpy copies bytes at any offset, so a value need not sit on an address aligned for T.
    std::memcpy(at, &value, sizeof value);
}

template <typename T> T get(const unsigned char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

qint64 powerOfTen(int exponent)
{
    qint64 value = 1;
    // An exponent of zero or less gives 1.
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// A number as an integer scaled to the column's decimals.
qint64 scaledInteger(const FieldValue& value, int scale)
{
    // A Decimal is brought to the column's decimals through Currency, without passing through a
    // double.
    if (const auto* decimal = std::get_if<Decimal>(&value.storage())) {
        return Currency::fromScaled(decimal->value, decimal->scale).toScaled(scale);
    }
    if (std::holds_alternative<double>(value.storage())) {
        // The double is multiplied by 10^-scale and rounded half away from zero: 1.25 for a column
        // of scale -1 becomes 12.5 and is stored as 13.
        return std::llround(value.asDouble() * std::pow(10.0, -scale));
    }
    // Text is read as a currency only when the column has decimals. For a whole-number column it
    // falls through to asInt64, which rejects a decimal point.
    if (std::holds_alternative<QString>(value.storage()) && scale < 0) {
        return value.asCurrency().toScaled(scale);
    }
    // With scale -2, the integer 7 is stored as 700. With scale 2, 1234 is divided and stored as
    // 12.
    return scale <= 0 ? value.asInt64() * powerOfTen(-scale) : value.asInt64() / powerOfTen(scale);
}

Timestamp timestampOf(const FieldValue& value)
{
    // A Timestamp goes as it is. Text must be an ISO date-time, optionally with milliseconds.
    // Anything else becomes its date at midnight, so NULL gives an invalid date and a number
    // throws.
    if (const auto* moment = std::get_if<Timestamp>(&value.storage())) {
        return *moment;
    }
    if (const auto* text = std::get_if<QString>(&value.storage())) {
        const QDateTime parsed = QDateTime::fromString(text->trimmed(), Qt::ISODateWithMs);
        if (!parsed.isValid()) {
            throw ConversionError(QStringLiteral("'%1' no es una fecha y hora válida").arg(*text));
        }
        return Timestamp::fromDateTime(parsed);
    }
    return Timestamp {value.asDate(), 0};
}

// A blob being written or read. Unless its work reaches close(), it is cancelled when it goes
// out of scope: a failure half-way must not leave the handle open for the rest of the run (the
// read transaction never ends).
class OpenBlob {
public:
    explicit OpenBlob(IBlob* blob)
        : m_blob(blob)
    {
    }
    ~OpenBlob()
    {
        // A blob that reached close() has no handle left, so nothing happens here.
        if (m_blob == nullptr) {
            return;
        }
        // A separate status that only records errors, so cancelling a blob can never throw out of
        // the destructor.
        const Disposing<IStatus> raw(FirebirdApi::master()->getStatus());
        CheckStatusWrapper status(raw.get());
        m_blob->cancel(&status);
        // A cancelled blob releases itself; one the server can no longer cancel is let go here.
        if ((status.getState() & IStatus::STATE_ERRORS) != 0) {
            m_blob->release();
        }
    }
    OpenBlob(const OpenBlob&) = delete;
    OpenBlob& operator=(const OpenBlob&) = delete;

    IBlob* operator->() const { return m_blob; }
    // The handle is cleared only after close returns, so a close that throws still leaves the blob
    // to be cancelled.
    void close(ThrowStatusWrapper* status)
    {
        m_blob->close(status);
        m_blob = nullptr;
    }

private:
    IBlob* m_blob;
};

ISC_QUAD writeBlob(const QByteArray& bytes, const MessageLayout::Context& context)
{
    ISC_QUAD id {};
    FirebirdApi::call([&](ThrowStatusWrapper* status) {
        // createBlob fills id, and id is what the column receives. The blob belongs to the
        // context's transaction.
        OpenBlob blob(context.attachment->createBlob(status, context.transaction, &id, 0, nullptr));
        // Empty bytes send no segment at all, but an empty blob is still created and its id
        // returned.
        for (qsizetype at = 0; at < bytes.size(); at += kSegmentSize) {
            const auto length = static_cast<unsigned>(std::min<qsizetype>(kSegmentSize, bytes.size() - at));
            blob->putSegment(status, length, bytes.constData() + at);
        }
        blob.close(status);
    });
    return id;
}

QByteArray readBlob(ISC_QUAD id, const MessageLayout::Context& context)
{
    QByteArray bytes;
    FirebirdApi::call([&](ThrowStatusWrapper* status) {
        OpenBlob blob(context.attachment->openBlob(status, context.transaction, &id, 0, nullptr));
        std::vector<char> segment(kSegmentSize);
        unsigned length = 0;
        for (;;) {
            // RESULT_SEGMENT marks a piece that did not fit, and the next call continues it. Both
            // results append what was read, and any other result ends the loop.
            const int result = blob->getSegment(status, kSegmentSize, segment.data(), &length);
            if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT) {
                break;
            }
            bytes.append(segment.data(), length);
        }
        blob.close(status);
    });
    return bytes;
}

} // namespace

// The flag bit that marks a nullable column is cleared from each type, so the switches in write
// and read compare against the plain SQL_ codes.
MessageLayout::MessageLayout(IMessageMetadata* metadata)
{
    FirebirdApi::call([&](ThrowStatusWrapper* status) {
        const unsigned count = metadata->getCount(status);
        m_slots.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            const char* alias = metadata->getAlias(status, i);
            const char* field = metadata->getField(status, i);
            m_slots.push_back(Slot {
                CodePage::fromWindows1252(QByteArray(alias != nullptr && *alias != '\0' ? alias : field)),
                metadata->getType(status, i) & ~1u,
                metadata->getSubType(status, i),
                metadata->getLength(status, i),
                metadata->getScale(status, i),
                metadata->getOffset(status, i),
                metadata->getNullOffset(status, i),
            });
        }
        m_messageLength = metadata->getMessageLength(status);
    });
}

QStringList MessageLayout::names() const
{
    QStringList names;
    for (const Slot& slot : m_slots) {
        names.append(slot.name);
    }
    return names;
}

void MessageLayout::setNames(const QStringList& names)
{
    // A shorter list renames only the first slots, and extra names are ignored.
    for (std::size_t i = 0; i < m_slots.size() && i < static_cast<std::size_t>(names.size()); ++i) {
        m_slots[i].name = names[static_cast<qsizetype>(i)];
    }
}

void MessageLayout::write(
    std::size_t index, const FieldValue& value, unsigned char* buffer, const Context& context, bool cutLongTexts) const
{
    const Slot& slot = m_slots.at(index);
    unsigned char* at = buffer + slot.offset;
    // An indicator of -1 marks NULL. A NULL writes nothing else, so its data bytes keep whatever
    // the buffer held.
    put<short>(buffer + slot.nullOffset, value.isNull() ? -1 : 0);
    if (value.isNull()) {
        return;
    }
    switch (slot.type) {
    case SQL_VARYING:
    case SQL_TEXT: {
        QByteArray bytes = CodePage::toWindows1252(value.asString());
        // Bytes are compared with the column length. Windows-1252 uses one byte per character, so
        // bytes and characters agree. A text that is too long is either refused or logged and cut,
        // as the caller chooses.
        if (bytes.size() > static_cast<qsizetype>(slot.length)) {
            if (!cutLongTexts) {
                throw DatabaseError(QStringLiteral("El texto para %1 excede los %2 caracteres permitidos.")
                                        .arg(slot.name)
                                        .arg(slot.length));
            }
            qCWarning(lcDatabase).noquote() << QStringLiteral("Texto cortado a %1 caracteres para %2 (tenía %3): %4")
                                                   .arg(slot.length)
                                                   .arg(slot.name)
                                                   .arg(bytes.size())
                                                   .arg(value.asString());
            bytes.truncate(slot.length);
        }
        // CHAR is padded with spaces to its full length. VARCHAR gets a two-byte length followed
        // by the bytes.
        if (slot.type == SQL_TEXT) {
            std::memset(at, ' ', slot.length);
            std::memcpy(at, bytes.constData(), bytes.size());
        } else {
            put<unsigned short>(at, static_cast<unsigned short>(bytes.size()));
            std::memcpy(at + sizeof(unsigned short), bytes.constData(), bytes.size());
        }
        break;
    }
    case SQL_SHORT:
        put<short>(at, static_cast<short>(scaledInteger(value, slot.scale)));
        break;
    case SQL_LONG:
        put<ISC_LONG>(at, static_cast<ISC_LONG>(scaledInteger(value, slot.scale)));
        break;
    case SQL_INT64:
        put<ISC_INT64>(at, scaledInteger(value, slot.scale));
        break;
    case SQL_FLOAT:
        put<float>(at, static_cast<float>(value.asDouble()));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        put<double>(at, value.asDouble());
        break;
    case SQL_BOOLEAN:
        put<FB_BOOLEAN>(at, value.asBoolean() ? FB_TRUE : FB_FALSE);
        break;
    case SQL_TYPE_DATE: {
        const QDate date = timestampOf(value).date;
        put<ISC_DATE>(at, FirebirdApi::util()->encodeDate(date.year(), date.month(), date.day()));
        break;
    }
    case SQL_TYPE_TIME: {
        const quint32 t = timestampOf(value).tenThousandths;
        // The ten-thousandths are split into hour, minute, second and fraction: 450123456 gives
        // 12, 30, 12 and 3456.
        put<ISC_TIME>(at, FirebirdApi::util()->encodeTime(t / 36000000, t / 600000 % 60, t / 10000 % 60, t % 10000));
        break;
    }
    case SQL_TIMESTAMP: {
        const Timestamp moment = timestampOf(value);
        const quint32 t = moment.tenThousandths;
        ISC_TIMESTAMP stamp {
            FirebirdApi::util()->encodeDate(moment.date.year(), moment.date.month(), moment.date.day()),
            FirebirdApi::util()->encodeTime(t / 36000000, t / 600000 % 60, t / 10000 % 60, t % 10000)};
        put<ISC_TIMESTAMP>(at, stamp);
        break;
    }
    case SQL_BLOB:
        // Every blob is written as the Windows-1252 bytes of the value's text, whatever its
        // subtype.
        put<ISC_QUAD>(at, writeBlob(CodePage::toWindows1252(value.asString()), context));
        break;
    case SQL_NULL:
        break;
    default:
        throw DatabaseError(QStringLiteral("Tipo de dato %1 no soportado en %2.").arg(slot.type).arg(slot.name));
    }
}

FieldValue MessageLayout::read(std::size_t index, const unsigned char* buffer, const Context& context) const
{
    const Slot& slot = m_slots.at(index);
    // Any nonzero indicator reads as NULL, and the data bytes are then not looked at.
    if (get<short>(buffer + slot.nullOffset) != 0) {
        return {};
    }
    const unsigned char* at = buffer + slot.offset;
    const auto number = [&](qint64 raw) {
        // Scale 0 gives an integer. Otherwise the raw number keeps its scale, so 12345 in a column
        // of scale -2 reads as Decimal {12345, -2}, which is 123.45.
        return slot.scale == 0 ? FieldValue(raw) : FieldValue(Decimal {raw, slot.scale});
    };
    switch (slot.type) {
    case SQL_VARYING:
        return CodePage::fromWindows1252(
            reinterpret_cast<const char*>(at + sizeof(unsigned short)), get<unsigned short>(at));
    case SQL_TEXT: {
        qsizetype length = slot.length;
        // CHAR's trailing pad is removed, so a stored "AB  " reads "AB" and an all-blank value
        // reads as empty text.
        while (length > 0 && at[length - 1] == ' ') {
            --length;
        }
        return CodePage::fromWindows1252(reinterpret_cast<const char*>(at), length);
    }
    case SQL_SHORT:
        return number(get<short>(at));
    case SQL_LONG:
        return number(get<ISC_LONG>(at));
    case SQL_INT64:
        return number(get<ISC_INT64>(at));
    case SQL_FLOAT:
        return static_cast<double>(get<float>(at));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return get<double>(at);
    case SQL_BOOLEAN:
        return get<FB_BOOLEAN>(at) != FB_FALSE;
    case SQL_TYPE_DATE: {
        unsigned year = 0, month = 0, day = 0;
        FirebirdApi::util()->decodeDate(get<ISC_DATE>(at), &year, &month, &day);
        return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    }
    case SQL_TYPE_TIME:
        // A time alone sits on the host's day zero, as its date-time values do.
        return Timestamp {QDate(1899, 12, 30), static_cast<quint32>(get<ISC_TIME>(at))};
    case SQL_TIMESTAMP: {
        const auto stamp = get<ISC_TIMESTAMP>(at);
        unsigned year = 0, month = 0, day = 0;
        FirebirdApi::util()->decodeDate(stamp.timestamp_date, &year, &month, &day);
        // The ISC time is kept as raw ten-thousandths, as Timestamp counts them, so a key read
        // here is sent back unchanged.
        return Timestamp {QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)),
            static_cast<quint32>(stamp.timestamp_time)};
    }
    case SQL_BLOB:
        // The blob is read in the context's transaction, so its id must belong to that
        // transaction's view.
        return CodePage::fromWindows1252(readBlob(get<ISC_QUAD>(at), context));
    case SQL_NULL:
        return {};
    default:
        throw DatabaseError(QStringLiteral("Tipo de dato %1 no soportado en %2.").arg(slot.type).arg(slot.name));
    }
}
