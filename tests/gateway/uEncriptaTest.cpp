#include "uEncripta.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(Desencripta, ReturnsWhatTheInverseEnciphered)
{
    for (const QString& password :
        {u"Tevo2026"_s, u"Contraseña-¢€"_s, u"a"_s, u"una clave larga de 33 caracteres!"_s}) {
        const QString stored = Encripta(kPassphrase, password);
        EXPECT_EQ(Desencripta(kPassphrase, stored, 1), password) << password.toStdString();
        // Nothing depends on earlier calls.
        EXPECT_EQ(Desencripta(kPassphrase, stored, 1), password);
    }
}

TEST(Desencripta, KnownStoredValuesAndDamagedOnes)
{
    // The demo configuration row's stored password.
    EXPECT_EQ(Desencripta(kPassphrase, u"g9+ZOUbwtjk="_s, 1), u"Tevo2026"_s);
    EXPECT_EQ(Desencripta(kPassphrase, u"g9+ZOUbwtjk="_s, 0), u"Tevo2026"_s);
    EXPECT_EQ(Desencripta(kPassphrase, QString(), 1), QString());
    // Trailing characters that do not make a group of four are ignored.
    EXPECT_EQ(Desencripta(kPassphrase, u"g9+ZOUbwtjk=abc"_s, 1), u"Tevo2026"_s);
    EXPECT_EQ(Desencripta(kPassphrase, u"g9+"_s, 1), QString());
    // A wrong passphrase or foreign characters give some other text, never an error.
    EXPECT_NE(Desencripta(u"otra"_s, u"g9+ZOUbwtjk="_s, 1), u"Tevo2026"_s);
    EXPECT_NO_THROW(Desencripta(kPassphrase, u"ñ*?%\u00ff!!!"_s, 5));
}

TEST(Desencripta, TwoPassesDecipherTwice)
{
    const QString twice = Encripta(kPassphrase, Encripta(kPassphrase, u"Tevo2026"_s));
    EXPECT_EQ(Desencripta(kPassphrase, twice, 2), u"Tevo2026"_s);
    EXPECT_EQ(Desencripta(kPassphrase, twice, 7), u"Tevo2026"_s);
}
