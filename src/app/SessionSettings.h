#pragma once

#include "SessionValues.h"

#include <QDateTime>
#include <QString>

class Clock;
class Dialogs;
class TRDatos;

// What the window knows about this run: the values every flow reads, the drawer preference, the
// captions, and the steps of the window's creation and first show that need no window at all.
class SessionSettings : public SessionValues {
public:
    SessionSettings(TRDatos& datos, Dialogs& dialogs, const Clock& clock, QString usuarioLogueado);

    // Creation of the window: the user label, the printer row, the session flags and the
    // moment of start-up. A database error is shown with its text and the window goes on
    // with what was loaded.
    void FormCreate();
    // First show of the window: the empty grid of looked-up payments and the build label, from
    // the module's version (the application's).
    void FormShow();

    // The flows' values, and the drawer box's first state.
    void cargarVariables();
    // The cashier ticked or cleared the drawer box: stores it in datos.ini. When the file cannot
    // be written the cashier is told why and the stored state stays; returns the state the box
    // must show.
    bool chAbreCajonRedTevoClick(bool checked);

    // The characters after the last "." of a dotted version; the whole text when it has none.
    static QString CapturarConstruccion(const QString& fileVersion);

    // Initial state of the drawer check box.
    bool abreCajon = false;

    QString userCaption; // lbUsuario
    QString buildCaption; // lblConstruccion
    QDateTime startupMoment;
    bool serviciosAdicionales = false;

private:
    TRDatos& m_datos;
    Dialogs& m_dialogs;
    const Clock& m_clock;
};
