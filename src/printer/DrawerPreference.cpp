/*
 * Keeps no copy of the flag: each read and write opens a fresh IniFile on the stored path, and
 * writing stores "S" when checked, "N" otherwise.
 */
#include "DrawerPreference.h"

#include "IniFile.h"

using namespace Qt::Literals::StringLiterals;

DrawerPreference::DrawerPreference(QString settingsPath)
    : m_settingsPath(std::move(settingsPath))
{
}

bool DrawerPreference::abreCajon() const
{
    return IniFile(m_settingsPath).readString(kSection, kKey, u"N"_s) == u"S"_s;
}

void DrawerPreference::chAbreCajonRedTevoClick(bool checked)
{
    IniFile(m_settingsPath).writeString(kSection, kKey, checked ? u"S"_s : u"N"_s);
}
