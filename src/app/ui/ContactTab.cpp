/*
 * Builds the contact tab: a left column with the logo, phone and registration labels, the main
 * bank account and an "Otras cuentas" button; a fixed-width list of other accounts on the right;
 * and a footer with user, version and build labels. The list is built hidden but keeps its space,
 * and the button only shows it. The constructor relies on createAccountList having made the list
 * before the layout adds it. The footer labels start with plain captions and are exposed as
 * members to be set later.
 */
#include "ContactTab.h"

#include "LogoPicture.h"
#include "PictureButton.h"
#include "WindowFonts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pixel width of each of the list's two columns, also used to compute the list's fixed width.
constexpr int kAccountColumnWidth = 233;

// The network's accounts at other banks. Like the main account above them, the numbers are
// placeholders: the IBANs carry the impossible check digits "00" and every account is zeros and
// its row number, so no deposit can reach a stranger's account.
const struct {
    // A bank name and an account text as UTF-16 literals, read with QString::fromUtf16.
    const char16_t* bank;
    const char16_t* account;
} kOtherAccounts[] = {
    {u"Banco Nacional - Colones", u"CR00 0101 0000 0000 0000 01"},
    {u"Banco Nacional - Dólares", u"CR00 0101 0000 0000 0000 02"},
    {u"Banco de Costa Rica - Colones", u"CR00 0102 0000 0000 0000 03"},
    {u"Banco de Costa Rica - Dólares", u"CR00 0102 0000 0000 0000 04"},
    {u"BAC Credomatic - Dólares", u"CR00 0103 0000 0000 0000 05"},
    {u"Banco Popular - Colones", u"CR00 0104 0000 0000 0000 06"},
    {u"Banco Popular - Dólares", u"CR00 0104 0000 0000 0000 07"},
    {u"Davivienda - Colones", u"CR00 0105 0000 0000 0000 08"},
    {u"Davivienda - Dólares", u"CR00 0105 0000 0000 0000 09"},
    {u"Scotiabank - Colones", u"CR00 0106 0000 0000 0000 10"},
    {u"Scotiabank - Dólares", u"CR00 0106 0000 0000 0000 11"},
    {u"Banco Promerica - Colones", u"CR00 0107 0000 0000 0000 12"},
    {u"Banco Promerica - Dólares", u"CR00 0107 0000 0000 0000 13"},
    {u"Banco Lafise - Colones", u"CR00 0108 0000 0000 0000 14"},
    {u"Banco BCT - Dólares", u"CR00 0109 0000 0000 0000 15"},
    {u"Banco Cathay - Colones", u"CR00 0110 0000 0000 0000 16"},
    {u"Banco General - Dólares", u"CR00 0111 0000 0000 0000 17"},
    {u"Banco Improsa - Colones", u"CR00 0112 0000 0000 0000 18"},
    {u"Prival Bank - Dólares", u"CR00 0113 0000 0000 0000 19"},
    {u"Mutual Alajuela - Colones", u"CR00 0114 0000 0000 0000 20"},
    {u"Coopenae - Colones", u"CR00 0115 0000 0000 0000 21"},
    {u"Coopealianza - Colones", u"CR00 0116 0000 0000 0000 22"},
    {u"Citibank Nueva York - Dólares", u"SWIFT CITIUS33 0000000023"},
    {u"Banco Santander España - Euros", u"ES00 0049 0000 0000 0000 0024"},
    {u"BAC Panamá - Dólares", u"PA00 0000 0000 0000 0000 0025"},
};

// The label gets no parent here; the layout that receives it takes it over.
QLabel* textLine(const QString& text, const QFont& font)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    return label;
}

} // namespace

ContactTab::ContactTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"TabSheet3"_s);
    // This must run before ListView1 is added below, because it creates the widget.
    createAccountList();

    auto* columns = new QHBoxLayout;
    // The contact column takes all spare width (stretch 1), while the list stays at its fixed
    // width.
    columns->addWidget(createContactColumn(), 1);
    columns->addWidget(ListView1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(createFooter());
}

void ContactTab::BitBtn1Click()
{
    // Clicking again leaves the list shown.
    ListView1->show();
}

QWidget* ContactTab::createContactColumn()
{
    const QFont bold = WindowFonts::tahoma(13, true);
    QFont heading = bold;
    heading.setUnderline(true);

    BitBtn1 = new PictureButton(Artwork::Glyph::OtherAccounts, u"Otras cuentas"_s, u"BitBtn1"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &ContactTab::BitBtn1Click);

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LogoPicture);
    layout->addSpacing(8);
    layout->addWidget(textLine(u"Central telefónica:  2000-0000"_s, bold));
    layout->addWidget(textLine(u"Ced. Jurídica:  3-101-000000"_s, bold));
    layout->addSpacing(16);
    layout->addWidget(textLine(u"Cuenta bancaria:"_s, heading));
    layout->addWidget(new QLabel(u"Banco: BAC"_s));
    layout->addWidget(new QLabel(u"Moneda: Colones"_s));
    layout->addWidget(new QLabel(u"Cuenta: 900000000"_s));
    layout->addSpacing(12);
    layout->addWidget(BitBtn1, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return column;
}

void ContactTab::createAccountList()
{
    ListView1 = new QTreeWidget;
    ListView1->setObjectName(u"ListView1"_s);
    // Both settings keep the list flat, with no branch marks or expanding.
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The fixed columns already fill the width. The vertical bar always shows, so the width
    // computed below always includes it.
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A tree view draws no cell borders of its own; these give the list its report grid.
    ListView1->setStyleSheet(
        u"QTreeWidget::item { border-right: 1px solid #d4d4d4; border-bottom: 1px solid #d4d4d4; }"_s);
    ListView1->setHeaderLabels({u"Banco"_s, u"Cuenta"_s});
    // The account column's header is right-aligned to match its cells.
    ListView1->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    QHeaderView* header = ListView1->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // Fixed sections stop the cashier from dragging the columns wider than the list.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->resizeSection(0, kAccountColumnWidth);
    header->resizeSection(1, kAccountColumnWidth);

    // One row per entry, in the table's order.
    for (const auto& [bank, account] : kOtherAccounts) {
        auto* item = new QTreeWidgetItem(ListView1, {QString::fromUtf16(bank), QString::fromUtf16(account)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }

    // For example, a frame of 1 and a scroll bar of 17 give 2 × 233 + 2 + 17 = 485 pixels.
    ListView1->setFixedWidth(
        2 * kAccountColumnWidth + 2 * ListView1->frameWidth() + ListView1->verticalScrollBar()->sizeHint().width());
    // The tab keeps its place for the list, so "Otras cuentas" moves nothing when it opens it.
    QSizePolicy keepPlace = ListView1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ListView1->setSizePolicy(keepPlace);
    // Hidden until "Otras cuentas" is pressed.
    ListView1->hide();
}

QLayout* ContactTab::createFooter()
{
    const QFont footer = WindowFonts::tahoma(16, true);
    lbUsuario = textLine(u"Usuario:"_s, footer);
    lbUsuario->setObjectName(u"lbUsuario"_s);
    lblConstruccion = textLine(u"Construcción"_s, footer);
    lblConstruccion->setObjectName(u"lblConstruccion"_s);

    // The user label sits on the left, the version in the middle between two stretches, and the
    // build label on the right.
    auto* row = new QHBoxLayout;
    row->addWidget(lbUsuario);
    row->addStretch(1);
    // Reads the application version set at start-up.
    row->addWidget(textLine(u"Versión "_s + QCoreApplication::applicationVersion(), footer));
    row->addStretch(1);
    row->addWidget(lblConstruccion);
    return row;
}
