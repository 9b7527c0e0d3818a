/*
 * Escapes the backslash first, then "%" and "_", and wraps the result in "%". With the backslash
 * done first, the backslashes added for "%" and "_" are not doubled: "5%_a" becomes "%5\%\_a%".
 */
#include "LikePattern.h"

using namespace Qt::Literals::StringLiterals;

QString LikePattern::containing(QString typed)
{
    typed.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
    return u"%"_s + typed + u"%"_s;
}
