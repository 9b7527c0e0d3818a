#pragma once

#include <QStringList>

#include <optional>

class Clock;
class DataSet;
struct TopUpAnswer;
struct WorkstationFormats;

// One answered top-up operation as a row of TRANSACCIONES_RED_TEVO. Every value is converted on
// its own: one that does not convert is stored as NULL (a date as the moment of recording) and
// named in `problems`, so an answered sale is never left without its row.
class TopUpJournalRow {
public:
    TopUpJournalRow(DataSet& TTransaccionesRedTevo, const WorkstationFormats& formats, const Clock& clock);

    // Appends and posts the row (committed at once). A database error is thrown and the row is
    // cancelled; `problems` then still names the values that did not convert.
    void append(const TopUpAnswer& answer, const QString& usuarioLogueado, QStringList& problems);

    // The state the answer reports (empty taken as 0); nothing when it is no whole number.
    static std::optional<int> state(const TopUpAnswer& answer);

private:
    DataSet& m_journal;
    const WorkstationFormats& m_formats; // the owner's, for the whole run
    const Clock& m_clock;
};
