#pragma once

#include <QString>

// Whether the drawer opens after a sale or payment, remembered per station in datos.ini
// (section "Functions", key "AbreCajonRedTevo", "S" or "N"). Holds no widget: the window
// copies the state to and from its check box.
class DrawerPreference {
public:
    static inline const QString kSection = QStringLiteral("Functions");
    static inline const QString kKey = QStringLiteral("AbreCajonRedTevo");

    explicit DrawerPreference(QString settingsPath);

    // Only the exact text "S" opens the drawer; a missing file or key reads as "N".
    bool abreCajon() const;

    // Stores the box's new state. When the file cannot be written it throws RedTevoError with
    // the system's reason and the file keeps its earlier value, so the window can put the box
    // back to the state that is really stored.
    void chAbreCajonRedTevoClick(bool checked);

private:
    QString m_settingsPath;
};
