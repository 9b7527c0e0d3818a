/*
 * Wraps the Firebird OO API for one prepared statement and its cursors. The constructor turns
 * named parameters into "?" form, encodes the text as Windows-1252, prepares it, and builds input
 * and output MessageLayouts from the metadata. execute and openCursor pack the stored named values
 * into an input buffer in "?" order, and results are decoded through the output layout. A Cursor
 * keeps a reference to that output layout, so it must not outlive its Statement.
 */
#include "Statement.h"

#include "CodePage.h"
#include "DatabaseConnection.h"
#include "FirebirdApi.h"
#include "NamedParameterSql.h"
#include "Transaction.h"

using namespace Firebird;

Cursor::Cursor(IResultSet* resultSet, const MessageLayout& layout, MessageLayout::Context context)
    : m_resultSet(resultSet)
    , m_layout(layout)
    , m_context(context)
    , m_buffer(layout.messageLength())
{
}

Cursor::~Cursor()
{
    // If closing throws a DatabaseError, the result set handle is released directly instead.
    try {
        close();
    } catch (const DatabaseError&) {
        // A cursor whose transaction has ended is already closed on the server.
        m_resultSet->release();
    }
}

bool Cursor::fetch(FieldRow& row)
{
    // After the rows run out, the cursor is closed and its pointer nulled, so later fetches return
    // false without calling the server.
    if (m_resultSet == nullptr) {
        return false;
    }
    const int result = FirebirdApi::call(
        [&](ThrowStatusWrapper* status) { return m_resultSet->fetchNext(status, m_buffer.data()); });
    // Any result other than a fetched row, such as end of data, closes the cursor.
    if (result != IStatus::RESULT_OK) {
        close();
        return false;
    }
    // The row is resized to the column count and every value overwritten, so one row object can be
    // reused across fetches.
    row.resize(m_layout.entries().size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i] = m_layout.read(i, m_buffer.data(), m_context);
    }
    return true;
}

void Cursor::close()
{
    if (m_resultSet == nullptr) {
        return;
    }
    FirebirdApi::call([&](ThrowStatusWrapper* status) { m_resultSet->close(status); });
    m_resultSet = nullptr;
}

Statement::Statement(DatabaseConnection& connection, Transaction& prepareIn, const QString& sql)
    : m_connection(connection)
{
    const NamedParameterSql parsed = NamedParameterSql::parse(sql);
    m_parameterNames = parsed.parameterNames;
    const QByteArray text = CodePage::toWindows1252(parsed.positionalSql);
    IAttachment* attachment = connection.attachment();
    ITransaction* transaction = prepareIn.handle();
    // Input slots take the parsed names, so each "?" is addressed by its name, including a name
    // that appears twice.
    FirebirdApi::call([&](ThrowStatusWrapper* status) {
        m_statement = attachment->prepare(status, transaction, static_cast<unsigned>(text.size()), text.constData(),
            SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        m_inputMetadata = m_statement->getInputMetadata(status);
        m_input = MessageLayout(m_inputMetadata);
        m_input.setNames(m_parameterNames);
        m_outputMetadata = m_statement->getOutputMetadata(status);
        m_output = MessageLayout(m_outputMetadata);
        const unsigned type = m_statement->getType(status);
        // Only inserts, updates and procedure calls cut long texts on write; every other statement
        // type passes the flag as false.
        m_isSelect = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        m_writesRows = type == isc_info_sql_stmt_insert || type == isc_info_sql_stmt_update
            || type == isc_info_sql_stmt_exec_procedure;
    });
}

Statement::~Statement()
{
    for (IReferenceCounted* object :
        std::initializer_list<IReferenceCounted*> {m_inputMetadata, m_outputMetadata, m_statement}) {
        if (object != nullptr) {
            object->release();
        }
    }
}

bool Statement::hasParameter(const QString& name) const
{
    // Names compare in upper case, as parse stored them, so ":Id" and "id" are one parameter.
    return m_parameterNames.contains(name.toUpper());
}

void Statement::setParam(const QString& name, const FieldValue& value)
{
    // Setting a name the SQL never uses throws rather than being ignored.
    if (!hasParameter(name)) {
        throw DatabaseError(QStringLiteral("Parámetro %1 no encontrado.").arg(name));
    }
    m_values.insert(name.toUpper(), value);
}

void Statement::clearParams()
{
    m_values.clear();
}

std::vector<unsigned char> Statement::inputMessage(const MessageLayout::Context& context) const
{
    std::vector<unsigned char> buffer(m_input.messageLength());
    // Values are looked up by name once per position, so a repeated name fills both slots; a name
    // never set gets QHash's default FieldValue.
    for (qsizetype i = 0; i < m_parameterNames.size(); ++i) {
        m_input.write(
            static_cast<std::size_t>(i), m_values.value(m_parameterNames[i]), buffer.data(), context, m_writesRows);
    }
    return buffer;
}

FieldRow Statement::execute(Transaction& transaction)
{
    const MessageLayout::Context context {m_connection.attachment(), transaction.handle()};
    std::vector<unsigned char> input = inputMessage(context);
    std::vector<unsigned char> output(m_output.messageLength());
    // Reset first, so an execute that throws leaves zero rather than the previous count.
    m_affectedRows = 0;
    FirebirdApi::call([&](ThrowStatusWrapper* status) {
        m_statement->execute(
            status, context.transaction, m_inputMetadata, input.data(), m_outputMetadata, output.data());
        m_affectedRows = m_statement->getAffectedRecords(status);
    });
    // A statement without RETURNING has no output slots, so the row comes back empty.
    FieldRow row(m_output.entries().size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i] = m_output.read(i, output.data(), context);
    }
    return row;
}

std::unique_ptr<Cursor> Statement::openCursor(Transaction& transaction)
{
    const MessageLayout::Context context {m_connection.attachment(), transaction.handle()};
    std::vector<unsigned char> input = inputMessage(context);
    IResultSet* resultSet = FirebirdApi::call([&](ThrowStatusWrapper* status) {
        // The last argument passes no cursor flags.
        return m_statement->openCursor(status, context.transaction, m_inputMetadata, input.data(), m_outputMetadata, 0);
    });
    return std::make_unique<Cursor>(resultSet, m_output, context);
}
