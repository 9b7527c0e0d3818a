#pragma once

#include <QJsonObject>

#include <string>

// How the network writes its answers for the whole run, beyond what each customer's data
// decides: the shapes a till meets from other versions of the network's SOAP stack. Read from
// the seed's "forma" object, and replaced through the admin endpoint with an object of the
// same form.
class AnswerShape {
public:
    enum class Balances {
        // The seed's balance entries, the live one first among those with a value.
        AsSeeded,
        // An entry with an empty value before the seed's entries.
        FirstValueEmpty,
        // A successful answer with no entry at all.
        None,
    };

    // Throws std::invalid_argument with the reason when the object is not a shape.
    static AnswerShape parse(const QJsonObject& object);
    QJsonObject toJson() const;

    // Written before the name of every element of an answer, bound to the service's namespace;
    // empty for none. The ping's answer keeps its bare name: the till's connection check
    // reads it as written.
    std::string prefix;
    Balances balances = Balances::AsSeeded;
};
