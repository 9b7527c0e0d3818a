/*
 * Exercises ResponseReader, which parses an answer into a flat, depth-first tree of labels and
 * answers name lookups on it, and XmlAnswer, which parses raw bytes. ParseXML replaces one of two
 * trees, chosen by lecturaServicios, so the flag must be set before parsing. valornodo reads the
 * tree the flag names at lookup time. The tests pin down the matching rules, the 64-level nesting
 * limit and the time prefix hora() produces.
 */
#include "FixedClock.h"
#include "ResponseReader.h"
#include "GatewayError.h"
#include "XmlAnswer.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Text content is its own node right after its element, so Servicio is followed by a node labelled
// 25 in the tree order checked below.
const QByteArray kWorkedAnswer
    = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
      "<ConsultarServicioResponse><Servicio>25</Servicio><ErrorCodigo>0</ErrorCodigo>"
      "<InfoAdicional><Item><Nombre>periodo</Nombre><Valor>201305</Valor></Item></InfoAdicional>"
      "</ConsultarServicioResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";

// Also declares ns1, so cases can use prefixed elements such as ns1:Monto.
QString envelope(const QString& body)
{
    return u"<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ns1=\"urn:x\"><SOAP-ENV:Body>%1</SOAP-ENV:Body></SOAP-ENV:Envelope>"_s.arg(body);
}

class ResponseReaderTest : public testing::Test {
protected:
    // The flag is set before parsing because it decides which tree the answer replaces.
    void read(const QByteArray& raw, bool services)
    {
        reader.lecturaServicios = services;
        reader.ParseXML(XmlAnswer(raw).root());
    }

    FixedClock clock {QDateTime(QDate(2024, 12, 9), QTime(18, 26, 5))};
    ResponseReader reader {clock, WorkstationFormats {}};
};

} // namespace

TEST_F(ResponseReaderTest, TheWorkedAnswerGivesItsLabelsInTreeOrder)
{
    read(kWorkedAnswer, true);
    QStringList labels;
    // TreeView2 is the services tree; each node's label is an element name or a text value.
    for (int i = 0; i < reader.TreeView2().size(); ++i) {
        labels.append(reader.TreeView2().node(i).label);
    }
    EXPECT_EQ(labels,
        (QStringList {u"SOAP-ENV:Envelope"_s, u"SOAP-ENV:Body"_s, u"ConsultarServicioResponse"_s, u"Servicio"_s,
            u"25"_s, u"ErrorCodigo"_s, u"0"_s, u"InfoAdicional"_s, u"Item"_s, u"Nombre"_s, u"periodo"_s, u"Valor"_s,
            u"201305"_s}));
    // Matching ignores ASCII case, and the result is the label of the node after the match. For
    // Body that is its child element's name.
    EXPECT_EQ(reader.valornodo(u"servicio"_s), u"25"_s);
    EXPECT_EQ(reader.valornodo(u"SOAP-ENV:Body"_s), u"ConsultarServicioResponse"_s);
    // From the matched text's element the lookup steps to that element's next sibling and reads
    // what follows it: periodo sits in Nombre, the sibling is Valor, giving 201305.
    EXPECT_EQ(reader.valorNodoChild(u"periodo"_s), u"201305"_s);
    // The result is the count, then the label following each match, each closed by a slash: one
    // Item, followed by Nombre.
    EXPECT_EQ(reader.obtenerCantidadDelNodo(u"Item"_s), u"1/Nombre/"_s);
    // A services read leaves the normal tree untouched.
    EXPECT_TRUE(reader.TreeView1().isEmpty());
}

// In the normal tree the last match wins even when it is empty. In the services tree the first
// match with a value wins, and a Nombre inside an Item is skipped. Case folding covers ASCII only
// (PERÍODO does not match período), and a prefix is part of the name.
TEST_F(ResponseReaderTest, ReadersFollowTheirMatchingRules)
{
    enum Reader { Node, Child, Count };
    const struct {
        QString body;
        bool services;
        Reader reader;
        QString name;
        QString expected;
    } cases[] = {
        {u"<R><Monto>100</Monto><Monto></Monto></R>"_s, false, Node, u"Monto"_s, QString()},
        {u"<R><Monto>100</Monto><Monto>200</Monto></R>"_s, false, Node, u"Monto"_s, u"200"_s},
        {u"<R><Monto>100</Monto><Monto>200</Monto></R>"_s, true, Node, u"Monto"_s, u"100"_s},
        {u"<R><Monto></Monto><Monto>200</Monto></R>"_s, true, Node, u"Monto"_s, u"200"_s},
        {u"<R><Monto>100</Monto></R>"_s, true, Node, u"monto"_s, u"100"_s},
        {u"<R><PERÍODO>5</PERÍODO></R>"_s, true, Node, u"período"_s, QString()},
        {u"<R><ns1:Monto>100</ns1:Monto></R>"_s, true, Node, u"Monto"_s, QString()},
        {u"<R><ns1:Monto>100</ns1:Monto></R>"_s, true, Node, u"ns1:Monto"_s, u"100"_s},
        {u"Pong"_s, false, Node, u"SOAP-ENV:Body"_s, u"Pong"_s},
        {u"<R><A>x</A><B>y</B></R>"_s, true, Child, u"y"_s, QString()},
        {u"<R><A>x</A><B>y</B></R>"_s, true, Child, u"B"_s, QString()},
        {u"<R><A>x</A><B>y</B></R>"_s, true, Child, u"x"_s, u"y"_s},
        {u"<R><Item><Nombre>a</Nombre><Valor/></Item><Item><Nombre>b</Nombre></Item></R>"_s, true, Child, u"a"_s,
            u"Item"_s},
        // Every additional item holds a Nombre; the customer's is the one outside them.
        {u"<R><InfoAdicional><Item><Nombre>periodo</Nombre><Valor>202603</Valor></Item></InfoAdicional>"
         "<S><Nombre>Ana Mora</Nombre></S></R>"_s,
            true, Node, u"Nombre"_s, u"Ana Mora"_s},
        {u"<R><S><Nombre>Ana Mora</Nombre></S><A><Item><Nombre>x</Nombre></Item></A></R>"_s, false, Node, u"Nombre"_s,
            u"Ana Mora"_s},
        {u"<R><A><Item><Nombre>x</Nombre></Item></A></R>"_s, true, Node, u"Nombre"_s, QString()},
        {u"<R><A><Item><Nombre>x</Nombre><Valor>9</Valor></Item></A></R>"_s, true, Child, u"x"_s, u"9"_s},
        {u"<R><L>A1</L><L>B2</L></R>"_s, true, Count, u"L"_s, u"2/A1/B2/"_s},
        {u"<R><L>A1</L><L/></R>"_s, true, Count, u"L"_s, u"2/A1//"_s},
        {u"<R><L>A1</L></R>"_s, false, Count, u"L"_s, u"0/"_s},
        {u"<R><!-- nota --><![CDATA[x<y]]></R>"_s, true, Node, u"R"_s, u"#comment"_s},
        {u"<R>Fútbol – ☺</R>"_s, true, Node, u"R"_s, u"Fútbol – ?"_s},
    };
    // More expected values from the table: with lecturaServicios false the count gives 0/ although
    // an L is present. A comment node is labelled #comment, and ú and – survive in labels while ☺
    // becomes ?.
    for (const auto& c : cases) {
        // A fresh reader per case, so no tree from an earlier case can answer.
        ResponseReader fresh {clock, WorkstationFormats {}};
        fresh.lecturaServicios = c.services;
        fresh.ParseXML(XmlAnswer(envelope(c.body).toUtf8()).root());
        const QString got = c.reader == Node ? fresh.valornodo(c.name)
            : c.reader == Child              ? fresh.valorNodoChild(c.name)
                                             : fresh.obtenerCantidadDelNodo(c.name);
        EXPECT_EQ(got, c.expected) << c.body.toStdString() << " / " << c.name.toStdString();
    }
}

// Each read replaces only the tree its flag selects, so both answers stay readable by switching
// the flag.
TEST_F(ResponseReaderTest, EachTreeKeepsItsLastAnswer)
{
    read(envelope(u"<R><Monto>1</Monto></R>"_s).toUtf8(), false);
    read(envelope(u"<R><Monto>2</Monto></R>"_s).toUtf8(), true);
    reader.lecturaServicios = false;
    EXPECT_EQ(reader.valornodo(u"Monto"_s), u"1"_s);
    reader.lecturaServicios = true;
    EXPECT_EQ(reader.valornodo(u"Monto"_s), u"2"_s);
}

TEST_F(ResponseReaderTest, AnAnswerNestedBeyondTheLimitIsRefusedAndTheTreeKept)
{
    // nested(2) gives <n><n>x</n></n>.
    const auto nested = [](int levels) {
        QByteArray raw = "x";
        for (int level = 0; level < levels; ++level) {
            raw.prepend("<n>").append("</n>");
        }
        return raw;
    };
    const QString refused = u"La respuesta del servicio excede el anidamiento permitido (64 niveles)."_s;
    const struct {
        int levels;
        bool read;
    } cases[] = {
        {64, true},
        {65, false},
        // Some 1.4 MB, well inside the size an answer may have.
        {200000, false},
    };
    for (const auto& c : cases) {
        // A normal read seeds Monto 7 before each case, so a refused answer can be seen to leave
        // the previous tree as it was.
        read(envelope(u"<Monto>7</Monto>"_s).toUtf8(), false);
        const XmlAnswer answer(nested(c.levels));
        try {
            reader.ParseXML(answer.root());
            EXPECT_TRUE(c.read) << c.levels;
            // 64 levels give 65 nodes, the n elements plus the text x. valornodo takes the last n,
            // the innermost, whose next node is x.
            EXPECT_EQ(reader.TreeView1().size(), c.levels + 1) << c.levels;
            EXPECT_EQ(reader.valornodo(u"n"_s), u"x"_s) << c.levels;
        } catch (const GatewayError& error) {
            EXPECT_FALSE(c.read) << c.levels;
            EXPECT_EQ(error.text(), refused) << c.levels;
            // The 65-level and 200000-level answers are both refused with the same message, and
            // the earlier tree still answers.
            EXPECT_EQ(reader.valornodo(u"Monto"_s), u"7"_s) << c.levels;
        }
    }
}

TEST_F(ResponseReaderTest, LogLinesStartWithTheTimeInTheStationsSeparators)
{
    // The defaults give day/month/two-digit year and hour:minute:second, then " - ". The second
    // reader shows the station's separators replacing / and :.
    EXPECT_EQ(reader.hora(), u"09/12/24 18:26:05 - "_s);
    WorkstationFormats dashes;
    dashes.dateSeparator = u'-';
    dashes.timeSeparator = u'.';
    FixedClock morning {QDateTime(QDate(2025, 3, 1), QTime(7, 5, 9))};
    EXPECT_EQ(ResponseReader(morning, dashes).hora(), u"01-03-25 07.05.09 - "_s);
}

TEST(XmlAnswer, ReadsTheEncodingTheAnswerDeclares)
{
    const struct {
        QByteArray raw;
        QString text;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><R>Reversi\xF3n \x80</R>", u"Reversión €"_s},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R>P\xFA"
         "blico</R>",
            u"Público"_s},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><R>P\xC3\xBA"
         "blico</R>",
            u"Público"_s},
        {"<R>P\xC3\xBA"
         "blico</R>",
            u"Público"_s},
    };
    // The declared encoding decides how bytes decode, and without a declaration they are read as
    // UTF-8. child_value yields UTF-8, hence fromUtf8.
    for (const auto& c : cases) {
        EXPECT_EQ(QString::fromUtf8(XmlAnswer(c.raw).root().child_value()), c.text) << c.raw.toStdString();
    }
}

TEST(XmlAnswer, AnAnswerThatIsNotXmlIsAnError)
{
    // Unclosed HTML, empty input and bare text all raise GatewayError rather than giving an empty
    // tree. Pong is accepted only as text inside an envelope's Body.
    for (const QByteArray& raw : {QByteArray("<html><body>Error</body>"), QByteArray(""), QByteArray("Pong")}) {
        EXPECT_THROW(XmlAnswer {raw}, GatewayError) << raw.toStdString();
    }
}
