/*
 * When the process runs as root, gives each listed path to kNobody and changes the effective user
 * to kNobody; the destructor changes it back. Under any other user both do nothing.
 */
#include "OrdinaryUser.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

OrdinaryUser::OrdinaryUser(const QStringList& owned)
{
    if (::geteuid() != 0) {
        return;
    }
    for (const QString& path : owned) {
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    }
    // The destructor gives root back only when this succeeded.
    m_switched = ::seteuid(kNobody) == 0;
    EXPECT_TRUE(m_switched);
}

OrdinaryUser::~OrdinaryUser()
{
    if (m_switched) {
        EXPECT_EQ(::seteuid(0), 0);
    }
}
