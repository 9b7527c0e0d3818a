#include "ContactTab.h"
#include "DataGrid.h"
#include "DataSetModel.h"
#include "LogoPicture.h"
#include "RedTevoConnection.h"
#include "SandboxProcess.h"
#include "ServiceHistoryTab.h"
#include "ServicesTab.h"
#include "SessionSettings.h"
#include "TopUpHistoryTab.h"
#include "TopUpTab.h"
#include "WindowSuite.h"
#include "WorkstationFormats.h"
#include "frmConfirmacion.h"
#include "frmRDatos.h"
#include "frmRecargas.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QCompleter>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace {

// The clock's moment for every window of the suite: date pickers open on its date and the
// reprinted service receipt prints it as its date and time.
const QDateTime kStartup(QDate(2024, 3, 15), QTime(16, 45, 10));

// Each value names one reading made by describe; aspectName looks names up by the enumerator's
// position, so new values need their name at the same place.
enum class Aspect {
    Text, // caption, text, title or current entry
    Items, // entries of a list
    Index, // current entry of a list or tab
    Caption, // the label that names the control
    Group, // the group box around the control
    Tab, // the tab the control is on
    Hidden, // left hidden by the window
    Enabled,
    Checked,
    Editing, // what the cashier may type
    Font, // pixel size and style; the face depends on the station
    TitleFont, // a grid's or a tab bar's titles
    Colour, // colour of the text
    Background, // colour a panel shows inside its border
    Titles, // whether a grid's titles can be read
    Picture, // a button's glyph or the window's icon
    Logos, // logo pictures on a tab
    Date, // value of a date picker
    Latest, // latest date a picker accepts
    DateFormat,
    Columns, // titles and widths of a grid's or list's columns
    Alignment, // of each column's titles
    Rows,
    PopupMenu, // what a right click on a grid offers
    Size,
    TitleButtons, // Qt adds a system menu to any title bar with a button: only buttons count
};

// Gives the aspect's name for failure messages; the array is indexed by the enumerator's value and
// has one name per enumerator.
const char* aspectName(Aspect aspect)
{
    static const char* const names[] = {"Text", "Items", "Index", "Caption", "Group", "Tab", "Hidden", "Enabled",
        "Checked", "Editing", "Font", "TitleFont", "Colour", "Background", "Titles", "Picture", "Logos", "Date",
        "Latest", "DateFormat", "Columns", "Alignment", "Rows", "PopupMenu", "Size", "TitleButtons"};
    return names[static_cast<int>(aspect)];
}

// One row of a table: which control, which reading of it, and the exact string describe must
// return.
struct Expected {
    QString control; // object name, or "text:" and the exact text of an unnamed label
    Aspect aspect;
    QString value;
};

QString yesNo(bool condition, const QString& yes, const QString& no)
{
    return condition ? yes : no;
}

// Gives for example "narrow 21px bold": narrow only when the family name contains Narrow, then the
// pixel size, then bold and underline. The face itself is left out as the comment on Font says; a
// font sized in points reports pixelSize -1 and would read -1px.
QString describeFont(const QFont& font)
{
    QStringList parts;
    if (font.family().contains(u"Narrow"_s)) {
        parts << u"narrow"_s;
    }
    parts << QString::number(font.pixelSize()) + u"px"_s;
    if (font.bold()) {
        parts << u"bold"_s;
    }
    if (font.underline()) {
        parts << u"underline"_s;
    }
    return parts.join(u' ');
}

// Only right or not: any alignment without AlignRight reads as left, centred titles included.
QString describeAlignment(Qt::Alignment alignment)
{
    return alignment & Qt::AlignRight ? u"right"_s : u"left"_s;
}

// Walks up from the control's parent, never the control itself, to the nearest widget of the given
// type; nullptr when no ancestor has it.
template <typename Parent> Parent* enclosing(QWidget* control)
{
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* found = qobject_cast<Parent*>(parent)) {
            return found;
        }
    }
    return nullptr;
}

// A non-editable list is fixed; an editable one is told apart by whether it has a completer.
QString comboEditing(const QComboBox& list)
{
    if (!list.isEditable()) {
        return u"fixed"_s;
    }
    return list.completer() ? u"editable"_s : u"editable without completion"_s;
}

// Each model column as its header title, a space and its current section width, joined with bars,
// as in "Fecha 68|Operación 75".
QString columnsOf(const QTableView& grid)
{
    QStringList columns;
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
        columns << grid.model()->headerData(column, Qt::Horizontal).toString() + u' '
                + QString::number(grid.horizontalHeader()->sectionSize(column));
    }
    return columns.join(u'|');
}

QString columnsOf(const QTreeWidget& list)
{
    QStringList columns;
    for (int column = 0; column < list.columnCount(); ++column) {
        columns << list.headerItem()->text(column) + u' ' + QString::number(list.columnWidth(column));
    }
    return columns.join(u'|');
}

// Right-clicks the grid and reads the menu that comes up, then puts it away.
QString popupOf(QTableView& grid)
{
    // Emits the signal directly at (10,10) and then reads the active popup, so this only sees a
    // menu that the slot opens without blocking, with popup rather than exec. Each action reads as
    // its text with its object name in brackets, after the menu's own name.
    emit grid.customContextMenuRequested(QPoint(10, 10));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // No popup came up: reads none.
    if (!menu) {
        return u"none"_s;
    }
    QStringList items;
    for (const QAction* action : menu->actions()) {
        items << action->text() + u" ("_s + action->objectName() + u')';
    }
    menu->close();
    return menu->objectName() + u": "_s + items.join(u", "_s);
}

// The first matching kind decides, in this order: label, button, group box, line edit, list, plain
// text; any other widget, a window included, gives its window title.
QString textOf(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        return group->title();
    }
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        return line->text();
    }
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        return list->currentText();
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        return memo->toPlainText();
    }
    return control->windowTitle();
}

// Each aspect reads a particular kind of control through one of these casts, so each table row
// must pair an aspect with a control of the kind it reads.
QString describe(QWidget* control, Aspect aspect)
{
    auto* list = qobject_cast<QComboBox*>(control);
    auto* grid = qobject_cast<QTableView*>(control);
    auto* tree = qobject_cast<QTreeWidget*>(control);
    auto* tabs = qobject_cast<QTabWidget*>(control);
    auto* dateEdit = qobject_cast<QDateEdit*>(control);
    switch (aspect) {
    case Aspect::Text:
        return textOf(control);
    case Aspect::Items: {
        QStringList items;
        for (int index = 0; list && index < list->count(); ++index) {
            items << list->itemText(index);
        }
        return items.join(u'|');
    }
    case Aspect::Index:
        // A tab widget's index when there is one, otherwise the list's; -1 means no entry is
        // current.
        return QString::number(tabs ? tabs->currentIndex() : list->currentIndex());
    case Aspect::Caption:
        // The caption is whichever label anywhere in the window has this control as its buddy;
        // none when no label names it.
        for (QLabel* label : control->window()->findChildren<QLabel*>()) {
            if (label->buddy() == control) {
                return label->text();
            }
        }
        return u"none"_s;
    case Aspect::Group: {
        const QGroupBox* group = enclosing<QGroupBox>(control);
        return group ? group->title() : u"none"_s;
    }
    case Aspect::Tab: {
        const QWidget* tab = control;
        // Climbs to the widget whose parent is a stacked widget, which is the page inside a tab
        // widget, and gives its object name; a control on no tab gives the top window's name.
        while (tab->parentWidget() && !qobject_cast<QStackedWidget*>(tab->parentWidget())) {
            tab = tab->parentWidget();
        }
        return tab->objectName();
    }
    case Aspect::Hidden:
        // isHidden tells whether the control itself was hidden, not whether its page is in front,
        // so controls on back tabs read as shown unless the window hid them.
        return yesNo(control->isHidden(), u"hidden"_s, u"shown"_s);
    case Aspect::Enabled:
        return yesNo(control->isEnabled(), u"enabled"_s, u"disabled"_s);
    case Aspect::Checked:
        return yesNo(qobject_cast<QAbstractButton*>(control)->isChecked(), u"checked"_s, u"unchecked"_s);
    case Aspect::Editing:
        if (list) {
            return comboEditing(*list);
        }
        if (grid) {
            // A grid counts as read-only only when it has no edit triggers and selects whole rows;
            // any other combination reads as editable.
            return yesNo(grid->editTriggers() == QAbstractItemView::NoEditTriggers
                    && grid->selectionBehavior() == QAbstractItemView::SelectRows,
                u"read-only, whole rows"_s, u"editable"_s);
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            return yesNo(memo->isReadOnly(), u"read-only"_s, u"editable"_s);
        }
        // Any other control asked for Editing is taken to be a line edit.
        return yesNo(qobject_cast<QLineEdit*>(control)->isReadOnly(), u"read-only"_s, u"editable"_s);
    case Aspect::Font:
        return describeFont(control->font());
    case Aspect::TitleFont:
        return describeFont(tabs ? tabs->tabBar()->font() : grid->horizontalHeader()->font());
    case Aspect::Colour:
        // The palette's WindowText colour in #rrggbb form, the colour a label paints its text
        // with.
        return control->palette().color(QPalette::WindowText).name();
    case Aspect::Background: {
        // Grabs the control and samples the pixel halfway across, four pixels above its bottom
        // edge, inside the panel's border; a white panel reads #ffffff.
        const QImage image = control->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() - 4).name();
    }
    case Aspect::Titles: {
        const QHeaderView* header = grid->horizontalHeader();
        // Readable means the header is visible and at least one line of its own font tall; a
        // header squeezed below that reads as collapsed.
        return yesNo(header->isVisible() && header->height() >= QFontMetrics(header->font()).height(), u"readable"_s,
            u"collapsed"_s);
    }
    case Aspect::Picture: {
        // A window reports its window icon; any other control is taken to be a button and reports
        // its icon.
        const QIcon icon
            = control->isWindow() ? control->windowIcon() : qobject_cast<QAbstractButton*>(control)->icon();
        return yesNo(!icon.isNull(), u"picture"_s, u"none"_s);
    }
    case Aspect::Logos:
        // Counts LogoPicture widgets anywhere below the control, not only its direct children.
        return QString::number(control->findChildren<LogoPicture*>().size());
    case Aspect::Date:
        return dateEdit->date().toString(Qt::ISODate);
    case Aspect::Latest:
        return dateEdit->maximumDate().toString(Qt::ISODate);
    case Aspect::DateFormat:
        // The display format, with " with calendar" appended when the picker pops up a calendar,
        // as in "dd/MM/yyyy with calendar".
        return dateEdit->displayFormat() + yesNo(dateEdit->calendarPopup(), u" with calendar"_s, QString());
    case Aspect::Columns:
        // For a tab widget, each page's tab text followed by its object name in brackets, in tab
        // order.
        if (tabs) {
            QStringList pages;
            for (int index = 0; index < tabs->count(); ++index) {
                pages << tabs->tabText(index) + u" ("_s + tabs->widget(index)->objectName() + u')';
            }
            return pages.join(u'|');
        }
        return grid ? columnsOf(*grid) : columnsOf(*tree);
    case Aspect::Alignment: {
        QStringList alignments;
        // Each header title's alignment through describeAlignment, so centred titles read as left.
        for (int column = 0; column < tree->columnCount(); ++column) {
            alignments << describeAlignment(Qt::Alignment(tree->headerItem()->textAlignment(column)));
        }
        return alignments.join(u'|');
    }
    case Aspect::Rows:
        // A grid's model row count, otherwise the tree's top-level items.
        return QString::number(grid ? grid->model()->rowCount() : tree->topLevelItemCount());
    case Aspect::PopupMenu:
        return popupOf(*grid);
    case Aspect::Size:
        // Width by height, then fixed when minimum and maximum size are equal, as in "847x592
        // fixed".
        return QStringLiteral("%1x%2").arg(control->width()).arg(control->height())
            + yesNo(control->minimumSize() == control->maximumSize(), u" fixed"_s, u" resizable"_s);
    case Aspect::TitleButtons: {
        // Without CustomizeWindowHint the toolkit picks the title buttons, read as toolkit
        // default; with it, each requested button is listed, and none when no button hint is set.
        const Qt::WindowFlags flags = control->windowFlags();
        QStringList buttons;
        if (!flags.testFlag(Qt::CustomizeWindowHint)) {
            buttons << u"toolkit default"_s;
        }
        if (flags.testFlag(Qt::WindowMinimizeButtonHint)) {
            buttons << u"minimise"_s;
        }
        if (flags.testFlag(Qt::WindowMaximizeButtonHint)) {
            buttons << u"maximise"_s;
        }
        if (flags.testFlag(Qt::WindowCloseButtonHint)) {
            buttons << u"close"_s;
        }
        return buttons.isEmpty() ? u"none"_s : buttons.join(u' ');
    }
    }
    return {};
}

// The window's own object name finds the window; a name with the text: prefix finds the first
// label with exactly that text; anything else finds the first child with that object name. nullptr
// when nothing matches.
QWidget* find(QWidget& window, const QString& control)
{
    if (control == window.objectName()) {
        return &window;
    }
    if (control.startsWith(u"text:"_s)) {
        // Drops the five characters of the prefix "text:" to leave the label's exact text.
        const QString text = control.mid(5);
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text() == text) {
                return label;
            }
        }
        return nullptr;
    }
    return window.findChild<QWidget*>(control);
}

// Brings the tab holding the control to the front for as long as it lives, so that what is
// measured or drawn is what the cashier sees on that tab.
class TabInFront {
public:
    // Stops at the innermost stacked widget above the control, makes the enclosing page current
    // and processes events once so the page is laid out before anything is measured; a control on
    // no tab leaves m_stack null and nothing is switched or restored.
    explicit TabInFront(QWidget* control)
    {
        for (QWidget* page = control; page && page->parentWidget(); page = page->parentWidget()) {
            if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget())) {
                m_stack = stack;
                m_previous = stack->currentWidget();
                stack->setCurrentWidget(page);
                QApplication::processEvents();
                return;
            }
        }
    }
    // Puts back the page that was current before, so the next row and later tests start from the
    // window's own page.
    ~TabInFront()
    {
        if (m_stack) {
            m_stack->setCurrentWidget(m_previous);
        }
    }
    // Not copyable: a copy would restore the page a second time.
    TabInFront(const TabInFront&) = delete;
    TabInFront& operator=(const TabInFront&) = delete;

private:
    QStackedWidget* m_stack = nullptr;
    QWidget* m_previous = nullptr;
};

// A control that is not found stops this helper at once through ASSERT and skips the rest of the
// table; a mismatched reading is only reported, with the control and aspect names, and the loop
// goes on.
void expectAll(QWidget& window, const QList<Expected>& table)
{
    for (const Expected& row : table) {
        QWidget* control = find(window, row.control);
        ASSERT_NE(control, nullptr) << row.control.toStdString();
        // Kept alive through the comparison, so the page stays in front while describe measures or
        // grabs it.
        const TabInFront inFront(control);
        EXPECT_EQ(describe(control, row.aspect).toStdString(), row.value.toStdString())
            << row.control.toStdString() << ", " << aspectName(row.aspect);
    }
}

// One start of the module on the demo database, as start-up leaves it.
class MainWindow : public WindowSuite {
protected:
    // Every window of the suite starts at the same fixed moment.
    MainWindow()
        : WindowSuite(kStartup)
    {
    }

    // Added once for the suite: a top-up from the day before the start-up day, a paid service on
    // the start-up day and a service query from the day before. Tests that add rows of their own
    // delete them at their end so these stay the suite's data.
    static void SetUpTestSuite()
    {
        database = new TestDatabase(u"ventana"_s, /*withDemoData*/ true);
        database->execute(u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, "
                          "COMPROBANTE, FECHA, SALDO, USUARIO_LOGUEADO) values('Recarga', 1, 88887777, 1000, 12, "
                          "'2024-03-14 10:00:00', 54000, 'cajero1')"_s);
        // Paid on the start-up day, which the service history lists when the window opens.
        database->execute(u"insert into SERVICIOS_REDTEVO(COD_SERVICIO, TIPO_LLAVE, LLAVE, NOMBRE, MONTO, PERIODO, "
                          "MES_COBRO, TIPO_TRANSACCION, ERROR_DESCRIPCION, FECHA_TRANSACCION) values('25', '7', "
                          "'22223333', 'MARIA PEREZ SOTO', '15300.5', '202403', '03', 'Pago', 'Transaccion exitosa', "
                          "'2024-03-15')"_s);
        // The day before: the service history opens without it.
        database->execute(u"insert into SERVICIOS_REDTEVO(COD_SERVICIO, TIPO_LLAVE, LLAVE, NOMBRE, MONTO, "
                          "TIPO_TRANSACCION, COD_ERROR, FECHA_TRANSACCION) values('23', '2', '7788', 'ANA JASEC', "
                          "'8000', 'Consulta', '00', '2024-03-14')"_s);
    }

    // The station wants the drawer opened: the box must start ticked.
    void SetUp() override { startWindow("[Functions]\nAbreCajonRedTevo=S\n"); }
};

} // namespace

// Compares the starting state of each tab row by row; blank is the line of 23 underscores that the
// bill labels show until a bill is looked up. After the table the filtered services dataset must
// be open with its full column count and no message may have been shown.
TEST_F(MainWindow, ShowsEveryControlInItsStartingState)
{
    const QString blank = QString(23, u'_');
    expectAll(*window,
        {
            {u"frmPrincipal"_s, Aspect::Text, u"Red Tevo"_s},
            {u"frmPrincipal"_s, Aspect::Size, u"847x592 fixed"_s},
            {u"frmPrincipal"_s, Aspect::TitleButtons, u"minimise"_s},
            {u"frmPrincipal"_s, Aspect::Picture, u"picture"_s},
            {u"pRecargas"_s, Aspect::Columns,
                u"Realizar recarga (TabSheet1)|Recargas realizadas (TabSheet2)|Cobro de servicios (tbServicios)|"
                "Historial de servicios (TabSheet4)|Información de contacto (TabSheet3)|Operaciones pendientes (tbPendientes)"_s},
            {u"pRecargas"_s, Aspect::Index, u"0"_s},
            {u"pRecargas"_s, Aspect::TitleFont, u"narrow 16px"_s},
            {u"chAbreCajonRedTevo"_s, Aspect::Text, u"Abrir cajón luego de una recarga o  pago de servicio público"_s},
            {u"chAbreCajonRedTevo"_s, Aspect::Checked, u"checked"_s},
            {u"btnCerrar"_s, Aspect::Text, u"Cerrar"_s},
            {u"btnCerrar"_s, Aspect::Picture, u"picture"_s},

            {u"TabSheet1"_s, Aspect::Logos, u"1"_s},
            {u"cbOperacion"_s, Aspect::Group, u"Datos de recarga "_s},
            {u"cbOperacion"_s, Aspect::Caption, u"Operación"_s},
            {u"cbOperacion"_s, Aspect::Items, u"Recarga|Reconsulta|Consulta saldo"_s},
            {u"cbOperacion"_s, Aspect::Text, u"Recarga"_s},
            {u"cbOperacion"_s, Aspect::Editing, u"fixed"_s},
            {u"lbServicio"_s, Aspect::Text, u"Servicio prepago"_s},
            {u"cbServicio"_s, Aspect::Caption, u"Servicio prepago"_s},
            {u"cbServicio"_s, Aspect::Items, u"KOLBI|TUYO|FULLMOVIL"_s},
            {u"cbServicio"_s, Aspect::Text, u"KOLBI"_s},
            {u"cbServicio"_s, Aspect::Editing, u"editable"_s},
            {u"lbDoc"_s, Aspect::Text, u"Nº comprobante"_s},
            {u"lbDoc"_s, Aspect::Hidden, u"hidden"_s},
            {u"edDocumento"_s, Aspect::Caption, u"Nº comprobante"_s},
            {u"edDocumento"_s, Aspect::Hidden, u"hidden"_s},
            {u"edDocumento"_s, Aspect::Font, u"13px bold"_s},
            {u"lbImporte"_s, Aspect::Text, u"Importe"_s},
            {u"cbImporte"_s, Aspect::Items, u"500|1000|2000|4000|5000|7500|10000|Libre"_s},
            {u"cbImporte"_s, Aspect::Text, u"1000"_s},
            {u"cbImporte"_s, Aspect::Editing, u"editable without completion"_s},
            {u"lbTelefono"_s, Aspect::Text, u"Teléfono"_s},
            {u"edTelefono"_s, Aspect::Caption, u"Teléfono"_s},
            {u"edTelefono"_s, Aspect::Text, QString()},
            {u"edTelefono"_s, Aspect::Font, u"19px bold"_s},
            {u"btnAceptar"_s, Aspect::Text, u"Procesar"_s},
            {u"btnAceptar"_s, Aspect::Font, u"narrow 21px bold"_s},
            {u"btnAceptar"_s, Aspect::Picture, u"picture"_s},
            {u"edFecha"_s, Aspect::Group, u"Resultado de operación "_s},
            {u"edFecha"_s, Aspect::Caption, u"Fecha"_s},
            {u"edFecha"_s, Aspect::Editing, u"read-only"_s},
            {u"edTelefonoResult"_s, Aspect::Caption, u"Teléfono"_s},
            {u"edTelefonoResult"_s, Aspect::Editing, u"read-only"_s},
            {u"edNumRecibo"_s, Aspect::Caption, u"Nº recibo"_s},
            {u"edNumRecibo"_s, Aspect::Editing, u"read-only"_s},
            {u"edNumSerie"_s, Aspect::Caption, u"Nº serie"_s},
            {u"edNumSerie"_s, Aspect::Editing, u"read-only"_s},
            {u"edSaldoResult"_s, Aspect::Caption, u"Saldo"_s},
            {u"edSaldoResult"_s, Aspect::Editing, u"read-only"_s},
            {u"edNumComprobante"_s, Aspect::Caption, u"Nº comprobante"_s},
            {u"edNumComprobante"_s, Aspect::Editing, u"read-only"_s},
            {u"edEstado"_s, Aspect::Caption, u"Estado"_s},
            {u"edEstado"_s, Aspect::Editing, u"read-only"_s},
            {u"meDetalle"_s, Aspect::Caption, u"Detalle"_s},
            {u"meDetalle"_s, Aspect::Editing, u"read-only"_s},
            {u"TreeView1"_s, Aspect::Tab, u"TabSheet1"_s},
            {u"TreeView1"_s, Aspect::Hidden, u"hidden"_s},

            {u"TabSheet2"_s, Aspect::Logos, u"0"_s},
            {u"dtpDesde"_s, Aspect::Tab, u"TabSheet2"_s},
            {u"dtpDesde"_s, Aspect::Caption, u"Desde"_s},
            {u"dtpDesde"_s, Aspect::Date, u"2024-03-15"_s},
            {u"dtpDesde"_s, Aspect::Latest, u"2024-03-15"_s},
            {u"dtpDesde"_s, Aspect::DateFormat, u"dd/MM/yyyy with calendar"_s},
            {u"dtpHasta"_s, Aspect::Caption, u"Hasta"_s},
            {u"dtpHasta"_s, Aspect::Date, u"2024-03-15"_s},
            {u"dtpHasta"_s, Aspect::DateFormat, u"dd/MM/yyyy with calendar"_s},
            {u"edBuscarTelefono"_s, Aspect::Caption, u"Número telefónico"_s},
            {u"edBuscarComprobante"_s, Aspect::Caption, u"Número de comprobante"_s},
            {u"cbTransaccion"_s, Aspect::Caption, u"Resultado de operación"_s},
            {u"cbTransaccion"_s, Aspect::Items, u"Todas|Exitosa|Fallida|Sin verificar"_s},
            {u"cbTransaccion"_s, Aspect::Index, u"-1"_s},
            {u"cbTransaccion"_s, Aspect::Text, QString()},
            {u"cbTransaccion"_s, Aspect::Editing, u"editable"_s},
            {u"btLimpiar"_s, Aspect::Text, u"Limpiar filtros"_s},
            {u"btLimpiar"_s, Aspect::Picture, u"picture"_s},
            {u"btnReporte"_s, Aspect::Text, u"Emitir reporte"_s},
            {u"btnReporte"_s, Aspect::Picture, u"picture"_s},
            {u"DBGrid1"_s, Aspect::Columns,
                u"Fecha 68|Operación 75|Comprobante 85|Servicio 65|Teléfono 75|Monto 60|Saldo 75|Vendedor 90|"
                "Detalle de operación 180|Mensaje 180"_s},
            {u"DBGrid1"_s, Aspect::Editing, u"read-only, whole rows"_s},
            {u"DBGrid1"_s, Aspect::Font, u"12px"_s},
            {u"DBGrid1"_s, Aspect::TitleFont, u"12px"_s},
            {u"DBGrid1"_s, Aspect::Titles, u"readable"_s},
            {u"DBGrid1"_s, Aspect::PopupMenu, u"popReconsulta: Reimprimir Ticket (btnReimprimirTicket)"_s},

            {u"tbServicios"_s, Aspect::Logos, u"1"_s},
            {u"cmbOperacionCS"_s, Aspect::Group, u"Datos de cobro "_s},
            {u"cmbOperacionCS"_s, Aspect::Caption, u"Operación"_s},
            {u"cmbOperacionCS"_s, Aspect::Items,
                u"Consultar saldo de factura|Pagar factura|Reversión (Anular)|Reconsultar factura|"
                "Consultar mi saldo"_s},
            {u"cmbOperacionCS"_s, Aspect::Index, u"0"_s},
            {u"cmbOperacionCS"_s, Aspect::Editing, u"fixed"_s},
            {u"Label2"_s, Aspect::Text, u"Servicio"_s},
            {u"cmbServicioCS"_s, Aspect::Caption, u"Servicio"_s},
            {u"cmbServicioCS"_s, Aspect::Items,
                u"ICE Telefonía|ICE Electricidad|Acueductos y Alcantarillados (AyA)|JASEC|CNFL|"
                "Serv Públicos Heredia electricidad|Serv Públicos Heredia agua"_s},
            {u"cmbServicioCS"_s, Aspect::Text, u"ICE Telefonía"_s},
            {u"cmbServicioCS"_s, Aspect::Editing, u"fixed"_s},
            {u"Label3"_s, Aspect::Text, u"Tipo de servicio"_s},
            {u"cmbTipoLlaveCS"_s, Aspect::Caption, u"Tipo de servicio"_s},
            {u"cmbTipoLlaveCS"_s, Aspect::Items, u"Teléfono"_s},
            {u"cmbTipoLlaveCS"_s, Aspect::Text, u"Teléfono"_s},
            {u"cmbTipoLlaveCS"_s, Aspect::Editing, u"fixed"_s},
            {u"Label7"_s, Aspect::Text, u"Teléfono"_s},
            {u"edLlaveCS"_s, Aspect::Caption, u"Teléfono"_s},
            {u"edLlaveCS"_s, Aspect::Font, u"19px bold"_s},
            {u"btnProcesarCS"_s, Aspect::Text, u"Procesar"_s},
            {u"btnProcesarCS"_s, Aspect::Font, u"narrow 21px bold"_s},
            {u"btnProcesarCS"_s, Aspect::Picture, u"picture"_s},
            {u"GFiltraServicios"_s, Aspect::Group, u"Resultado de la operación "_s},
            {u"GFiltraServicios"_s, Aspect::Columns, u"A nombre de 250|Teléfono 105|Periodo 75"_s},
            {u"GFiltraServicios"_s, Aspect::Rows, u"0"_s},
            {u"GFiltraServicios"_s, Aspect::Editing, u"read-only, whole rows"_s},
            {u"GFiltraServicios"_s, Aspect::TitleFont, u"narrow 16px"_s},
            {u"GFiltraServicios"_s, Aspect::Titles, u"readable"_s},
            {u"gbDatosCliente"_s, Aspect::Text, u"Datos del cliente  "_s},
            {u"gbDatosCliente"_s, Aspect::Background, u"#ffffff"_s},
            {u"lblANombreDe"_s, Aspect::Caption, u"A nombre de:"_s},
            {u"lblANombreDe"_s, Aspect::Text, blank},
            {u"Label29"_s, Aspect::Text, u"Teléfono:"_s},
            {u"Label29"_s, Aspect::Font, u"15px bold"_s},
            {u"lblTel_Doc"_s, Aspect::Caption, u"Teléfono:"_s},
            {u"lblTel_Doc"_s, Aspect::Text, blank},
            {u"lblPeriodo"_s, Aspect::Caption, u"Periodo:"_s},
            {u"lblPeriodo"_s, Aspect::Text, blank},
            {u"lblMonto"_s, Aspect::Caption, u"Monto:"_s},
            {u"lblMonto"_s, Aspect::Text, blank},
            {u"lblMonto"_s, Aspect::Font, u"15px bold"_s},
            {u"lblMonto"_s, Aspect::Colour, u"#0000ff"_s},
            {u"text:Monto:"_s, Aspect::Font, u"15px bold"_s},
            {u"lblEstadoTransaccion"_s, Aspect::Group, u"Datos del cliente  "_s},
            {u"lblEstadoTransaccion"_s, Aspect::Hidden, u"hidden"_s},
            {u"lblEstadoTransaccion"_s, Aspect::Colour, u"#008000"_s},
            {u"lblSinRecibos"_s, Aspect::Group, u"Datos del cliente  "_s},
            {u"lblSinRecibos"_s, Aspect::Hidden, u"hidden"_s},
            {u"lblSinRecibos"_s, Aspect::Colour, u"#0000ff"_s},
            {u"btnPagaTransaccion"_s, Aspect::Text, u"Pagar"_s},
            {u"btnPagaTransaccion"_s, Aspect::Hidden, u"hidden"_s},
            {u"btnPagaTransaccion"_s, Aspect::Enabled, u"disabled"_s},
            {u"meDetallesCS"_s, Aspect::Caption, u"Detalle"_s},
            {u"meDetallesCS"_s, Aspect::Editing, u"read-only"_s},
            {u"TreeView2"_s, Aspect::Tab, u"tbServicios"_s},
            {u"TreeView2"_s, Aspect::Hidden, u"hidden"_s},

            {u"TabSheet4"_s, Aspect::Logos, u"0"_s},
            {u"dtpDesdeCS"_s, Aspect::Tab, u"TabSheet4"_s},
            {u"dtpDesdeCS"_s, Aspect::Caption, u"Desde"_s},
            {u"dtpDesdeCS"_s, Aspect::Date, u"2024-03-15"_s},
            {u"dtpDesdeCS"_s, Aspect::Latest, u"2024-03-15"_s},
            {u"dtpDesdeCS"_s, Aspect::DateFormat, u"dd/MM/yyyy with calendar"_s},
            {u"dtpHastaCS"_s, Aspect::Caption, u"Hasta"_s},
            {u"dtpHastaCS"_s, Aspect::Date, u"2024-03-15"_s},
            {u"edFiltraLlaveCS"_s, Aspect::Caption, u"Llave"_s},
            {u"edFiltraNombreCS"_s, Aspect::Caption, u"A nombre de"_s},
            {u"cmbFiltraServiciosCS"_s, Aspect::Caption, u"Servicio"_s},
            {u"cmbFiltraServiciosCS"_s, Aspect::Items,
                u"Todos|ICE Telefonia|ICE Electricidad|Acueductos y Alcantarilla|JASEC|CNFL|"
                "Serv Públicos Heredia electricidad|Serv Públicos Heredia agua"_s},
            {u"cmbFiltraServiciosCS"_s, Aspect::Text, u"Todos"_s},
            {u"cmbFiltraServiciosCS"_s, Aspect::Editing, u"editable"_s},
            {u"btnLimpiaFiltroCS"_s, Aspect::Text, u"Limpiar filtros"_s},
            {u"btnLimpiaFiltroCS"_s, Aspect::Picture, u"picture"_s},
            {u"btnReporteCS"_s, Aspect::Text, u"Emitir reporte"_s},
            {u"btnReporteCS"_s, Aspect::Picture, u"picture"_s},
            {u"gServicios"_s, Aspect::Columns,
                u"Servicio 105|Transacción 100|A nombre de 250|Monto 70|Llave 90|Estado de transacción 255|"
                "Mes al cobro 90|Vencimiento 80|Tipo de llave 90|Periodo 70"_s},
            {u"gServicios"_s, Aspect::Editing, u"read-only, whole rows"_s},
            {u"gServicios"_s, Aspect::Font, u"12px"_s},
            {u"gServicios"_s, Aspect::TitleFont, u"12px"_s},
            {u"gServicios"_s, Aspect::Titles, u"readable"_s},
            {u"gServicios"_s, Aspect::PopupMenu, u"popServiciosP: Reimprimir Ticket (btnReimprimeTicket)"_s},

            {u"TabSheet3"_s, Aspect::Logos, u"1"_s},
            {u"text:Central telefónica:  2000-0000"_s, Aspect::Font, u"13px bold"_s},
            {u"text:Ced. Jurídica:  3-101-000000"_s, Aspect::Font, u"13px bold"_s},
            {u"text:Cuenta bancaria:"_s, Aspect::Font, u"13px bold underline"_s},
            {u"text:Banco: BAC"_s, Aspect::Tab, u"TabSheet3"_s},
            {u"text:Moneda: Colones"_s, Aspect::Tab, u"TabSheet3"_s},
            {u"text:Cuenta: 900000000"_s, Aspect::Tab, u"TabSheet3"_s},
            {u"BitBtn1"_s, Aspect::Text, u"Otras cuentas"_s},
            {u"BitBtn1"_s, Aspect::Picture, u"picture"_s},
            {u"ListView1"_s, Aspect::Hidden, u"hidden"_s},
            {u"ListView1"_s, Aspect::Columns, u"Banco 233|Cuenta 233"_s},
            {u"ListView1"_s, Aspect::Alignment, u"left|right"_s},
            {u"ListView1"_s, Aspect::Rows, u"25"_s},
            {u"lbUsuario"_s, Aspect::Text, u"Usuario: demo.cajero"_s},
            {u"lbUsuario"_s, Aspect::Font, u"16px bold"_s},
            {u"text:Versión 3.0.0.3"_s, Aspect::Font, u"16px bold"_s},
            {u"lblConstruccion"_s, Aspect::Text, u"Construcción 3"_s},
            {u"lblConstruccion"_s, Aspect::Font, u"16px bold"_s},
        });

    // The grid shows three columns of a dataset that holds the whole journal row.
    EXPECT_EQ(datos->TFiltraServiciosRedTevo.fieldNames().size(), 68);
    // Open as well as shaped: the grid on the services tab reads from it from the start.
    EXPECT_TRUE(datos->TFiltraServiciosRedTevo.isOpen());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
}

TEST_F(MainWindow, OtherAccountsStayOpenWhenPressedAgain)
{
    // The tab is brought to the front first, since isVisible is false for any widget on a page
    // that is not showing.
    window->pRecargas->setCurrentWidget(window->TabSheet3);
    QTreeWidget* accounts = window->TabSheet3->ListView1;
    ASSERT_FALSE(accounts->isVisible());

    QTest::mouseClick(window->TabSheet3->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(accounts->isVisible());
    QTest::mouseClick(window->TabSheet3->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(accounts->isVisible());
    EXPECT_EQ(accounts->topLevelItemCount(), 25);
    EXPECT_FALSE(accounts->topLevelItem(24)->text(1).isEmpty());
}

// close from outside is refused and the window stays shown; only a click on Cerrar ends the event
// loop with code 0. A 10-second single-shot timer exits the loop with 1 if Cerrar does not, so a
// failure shows as the wrong code rather than a test that never ends.
TEST_F(MainWindow, OnlyCerrarEndsTheModule)
{
    // Alt+F4 or the window manager's close: refused, the module keeps running.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    giveUp.start(10000);
    // Queued on the window, so the click happens after exec has started the loop it must end.
    QTimer::singleShot(0, window.get(), [this] { QTest::mouseClick(window->btnCerrar, Qt::LeftButton); });
    EXPECT_EQ(QApplication::exec(), 0) << "the event loop did not end on \"Cerrar\"";
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Once Cerrar has been pressed, close is accepted.
    EXPECT_TRUE(window->close());
}

// Hiding and showing again must neither refill nor reset the service list: still seven entries,
// with the chosen one current.
TEST_F(MainWindow, ShowingAgainKeepsTheServiceList)
{
    window->tbServicios->cmbServicioCS->setCurrentIndex(3);
    window->hide();
    window->show();

    EXPECT_EQ(window->tbServicios->cmbServicioCS->count(), 7);
    EXPECT_EQ(window->tbServicios->cmbServicioCS->currentText(), u"JASEC"_s);
}

// activate must bring a minimised window back as it was: not minimised, visible, on the same tab
// and with the typed key kept.
TEST_F(MainWindow, ALaterStartBringsTheWindowBackUntouched)
{
    window->pRecargas->setCurrentWidget(window->tbServicios);
    window->tbServicios->edLlaveCS->setText(u"22223333"_s);
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());

    window->activate();

    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pRecargas->currentWidget(), window->tbServicios);
    EXPECT_EQ(window->tbServicios->edLlaveCS->text(), u"22223333"_s);
}

// The service history model shows the start-up day's payment only: its service name, the customer
// and an amount stored as 15300.5 shown as 15,300.50 and aligned right. Closing and reopening the
// dataset must keep the row and the grid's set widths of 250 and 255.
TEST_F(MainWindow, JournalGridsShowTheirRowsAndKeepTheirWidthsWhenReopened)
{
    DataSetModel* journal = window->TabSheet4->serviceJournalModel;
    // Fatal mode ends the test at the first breach of the model rules while the model changes
    // below.
    QAbstractItemModelTester tester(journal, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(journal->rowCount(), 1);
    const auto cell = [journal](int column) { return journal->index(0, column).data().toString(); };
    EXPECT_EQ(cell(0), u"ICE Telefonía"_s);
    EXPECT_EQ(cell(2), u"MARIA PEREZ SOTO"_s);
    EXPECT_EQ(cell(3), u"15,300.50"_s);
    EXPECT_EQ(journal->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);

    datos->TServicios_RedTevo.close();
    datos->TServicios_RedTevo.open();

    EXPECT_EQ(journal->rowCount(), 1);
    EXPECT_EQ(window->TabSheet4->gServicios->horizontalHeader()->sectionSize(2), 250);
    EXPECT_EQ(window->TabSheet4->gServicios->horizontalHeader()->sectionSize(5), 255);
}

// Each operation shows only the fields it needs, the amount list accepts free entry, an amount
// below the minimum is refused with its own box, and setBusy disables Procesar and shows a wait
// cursor until it is cleared.
TEST_F(MainWindow, TheTopUpTabShowsWhatEachOperationNeedsAndChecksItsEntry)
{
    TopUpTab* tab = window->TabSheet1;
    // The tab reacts to activated, which setCurrentIndex alone does not emit, so both are done as
    // a cashier's choice would.
    const auto choose = [](QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    // Reconsulta shows an enabled voucher field, Consulta saldo shows neither sale fields nor
    // voucher, and Recarga last brings the sale fields back and leaves the tab on its starting
    // operation.
    const struct {
        int operation;
        bool saleFields;
        bool voucher;
        bool voucherEnabled;
    } operations[] = {{1, false, true, true}, {2, false, false, false}, {0, true, false, false}};
    for (const auto& expected : operations) {
        choose(tab->cbOperacion, expected.operation);
        EXPECT_EQ(!tab->cbServicio->isHidden(), expected.saleFields) << expected.operation;
        EXPECT_EQ(!tab->edTelefono->isHidden(), expected.saleFields) << expected.operation;
        EXPECT_EQ(!tab->edDocumento->isHidden(), expected.voucher) << expected.operation;
        EXPECT_EQ(!tab->lbDoc->isHidden(), expected.voucher) << expected.operation;
        if (expected.voucher) {
            EXPECT_EQ(tab->lbDoc->text(), u"Nº Comprobante"_s);
        }
        if (expected.operation == 2) {
            EXPECT_FALSE(tab->edDocumento->isEnabled());
        }
    }

    // Entry 7 is Libre, the last one; choosing it leaves no current text and index -1, so the
    // amount has to be typed.
    choose(tab->cbImporte, 7);
    EXPECT_EQ(tab->cbImporte->currentText(), QString());
    EXPECT_EQ(tab->cbImporte->currentIndex(), -1);

    // What the cashier typed reaches the checks: 99 colones is refused before anything is sent.
    tab->cbImporte->setEditText(u"99"_s);
    tab->edTelefono->setText(u"88881234"_s);
    tab->btnAceptar->click();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Error en el Monto de la Recarga"_s);

    // While the service is asked the window says so and "Procesar" takes no click.
    window->setBusy(true);
    EXPECT_FALSE(tab->btnAceptar->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Clearing busy must also remove the wait cursor, leaving no override cursor at all.
    window->setBusy(false);
    EXPECT_TRUE(tab->btnAceptar->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Each service brings its own key types: the second service offers three, starting at Factura, and
// the key caption, the bill label and the model's key column title all follow the chosen type.
// Changing the key type clears the key; the own balance hides service and key, and another
// operation shows them again with the key kept.
TEST_F(MainWindow, TheServicesTabShowsWhatEachServiceAndKeyTypeNeedsAndChecksTheKey)
{
    ServicesTab* tab = window->tbServicios;
    const auto choose = [](QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    // Title of the key column of the looked-up payments model, which must follow the chosen key
    // type.
    const auto keyTitle
        = [tab] { return tab->lookedUpPaymentsModel->headerData(ServicesTab::kKeyColumn, Qt::Horizontal).toString(); };
    EXPECT_EQ(tab->cmbServicioCS->count(), 7);

    choose(tab->cmbServicioCS, 1);
    EXPECT_EQ(tab->cmbTipoLlaveCS->count(), 3);
    EXPECT_EQ(tab->cmbTipoLlaveCS->currentText(), u"Factura"_s);
    EXPECT_EQ(tab->Label7->text(), u"Factura"_s);
    EXPECT_EQ(tab->Label29->text(), u"Factura:"_s);
    EXPECT_EQ(keyTitle(), u"Factura"_s);

    // Typed before the key type changes, to show that the change clears it.
    tab->edLlaveCS->setText(u"0101234567890123456789"_s);
    choose(tab->cmbTipoLlaveCS, 1);
    EXPECT_EQ(tab->Label7->text(), u"Localización"_s);
    EXPECT_EQ(keyTitle(), u"Localización"_s);
    EXPECT_EQ(tab->edLlaveCS->text(), QString());

    // The own balance needs neither service nor key; the other operations show them again.
    tab->edLlaveCS->setText(u"0101"_s);
    choose(tab->cmbOperacionCS, 4);
    EXPECT_TRUE(tab->cmbServicioCS->isHidden());
    EXPECT_TRUE(tab->edLlaveCS->isHidden());
    EXPECT_TRUE(tab->Label7->isHidden());
    choose(tab->cmbOperacionCS, 1);
    EXPECT_FALSE(tab->cmbServicioCS->isHidden());
    EXPECT_EQ(tab->edLlaveCS->text(), u"0101"_s);

    // What the cashier typed reaches the checks: 23 characters are too many for a location.
    tab->edLlaveCS->setText(QString(23, u'1'));
    // A location of 23 characters raises "Verifique la Llave."; an empty one raises the message
    // asking for a location. Neither leaves Procesar disabled nor shows the no-receipts label.
    tab->btnProcesarCS->click();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Verifique la Llave."_s);
    tab->edLlaveCS->clear();
    tab->btnProcesarCS->click();
    ASSERT_EQ(dialogs.boxes.size(), 2);
    EXPECT_EQ(dialogs.boxes[1].text, u"Se requiere un número de Localización para ejecutar la transacción."_s);
    EXPECT_TRUE(tab->btnProcesarCS->isEnabled());
    EXPECT_TRUE(tab->lblSinRecibos->isHidden());
}

// An error of the service unwinds past the busy state: the window gets its controls back and no
// slot runs while the error is in flight (one that threw then would end the module). A click
// that came while the service was asked is still dropped.
TEST_F(MainWindow, AServiceErrorLeavesTheBusyStateWithoutRunningSlots)
{
    SandboxProcess sandbox;
    // Reopening TConfig makes the module read the simulator's address instead of the value it
    // opened with.
    database->execute(u"update CONFIG set RED_TEVO_URL_CONEXION = '%1'"_s.arg(sandbox.topUpWsdlLocation()));
    datos->TConfig.close();
    datos->TConfig.open();
    // The next ProcesoGeneral call answers with HTTP status 500, so asking the service fails.
    sandbox.scriptNext(QJsonObject {{u"operation"_s, u"ProcesoGeneral"_s}, {u"httpStatus"_s, 500}});

    // "Consulta saldo" asks the service without a confirmation first.
    TopUpTab* tab = window->TabSheet1;
    tab->cbOperacion->setCurrentIndex(2);
    emit tab->cbOperacion->activated(2);

    // Runs whenever the window's events run, as the module's timers and sockets do.
    int runs = 0;
    // std::uncaught_exceptions is above zero while an exception is in flight, so a slot that sees
    // it ran during unwinding.
    bool ranWhileUnwinding = false;
    QTimer everyPass;
    // A zero interval fires on every pass of the event loop.
    everyPass.setInterval(0);
    QObject::connect(&everyPass, &QTimer::timeout, window.get(), [&] {
        ++runs;
        ranWhileUnwinding = ranWhileUnwinding || std::uncaught_exceptions() > 0;
    });
    everyPass.start();
    // The cashier's second click, waiting while the first one asks the service.
    const QPoint centre = tab->btnAceptar->rect().center();
    // Posted, not sent: the press and release wait in the queue while the first click asks the
    // service, as a real second click would.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(tab->btnAceptar,
            new QMouseEvent(type, centre, tab->btnAceptar->mapToGlobal(centre), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
    }

    // Returns once the error has unwound out of the click's handler and the controls are back.
    tab->btnAceptar->click();
    // Taken here, so a count above zero proves the loop ran while the service was asked.
    const int runsDuringTheClick = runs;
    // Delivers the queued press and release now; the requests are checked below for a single Ping.
    QCoreApplication::processEvents();
    everyPass.stop();

    EXPECT_FALSE(ranWhileUnwinding);
    EXPECT_GT(runsDuringTheClick, 0) << "the events were not run before the controls came back";
    // Exactly one message, the connection's support text.
    EXPECT_EQ(dialogs.messages, QStringList {RedTevoConnection::kSupportMessage});
    EXPECT_TRUE(tab->btnAceptar->isEnabled());
    EXPECT_TRUE(window->pRecargas->tabBar()->isEnabled());
    EXPECT_TRUE(window->btnCerrar->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const QList<SandboxProcess::Request> received = sandbox.requests();
    const auto pings = std::count_if(received.cbegin(), received.cend(),
        [](const SandboxProcess::Request& request) { return request.body.contains("Ping"); });
    EXPECT_EQ(pings, 1);
    // Its kept-alive connection closes before the simulator is stopped.
    window.reset();
}

// The services flows read their answers into the second tree; the first show of the window
// clears the one switch the reader follows, so top-up answers go to the top-up tree.
TEST_F(MainWindow, TheFirstShowReadsAnswersIntoTheTopUpTree)
{
    // A second window on the same module and session; the switch is set by hand before its first
    // show, which must clear it.
    TfrmPrincipal fresh(*datos, *session, formats, dialogs, clock);
    fresh.setLecturaServicios(true);
    fresh.show();
    EXPECT_FALSE(fresh.reader().lecturaServicios);
}

// The contact tab and the build label show the version the module is built with.
TEST_F(MainWindow, TheContactTabShowsTheModulesOwnVersion)
{
    // The version is saved, replaced for this window only and restored once the window has been
    // built and shown, so later tests see the built version.
    const QString built = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(u"4.2.0.17"_s);
    TfrmPrincipal fresh(*datos, *session, formats, dialogs, clock);
    fresh.show();
    QCoreApplication::setApplicationVersion(built);
    expectAll(fresh,
        {
            {u"text:Versión 4.2.0.17"_s, Aspect::Tab, u"TabSheet3"_s},
            {u"lblConstruccion"_s, Aspect::Text, u"Construcción 17"_s},
        });
}

// Adds a top-up with state 2 and one with state 0 on the start-up day, then counts the list as
// opened, after Limpiar filtros and with part of a phone number typed; an end date before the
// start returns to the start-up day. Column alignments, a reprint of a listed row and the refusal
// of a row without a voucher follow.
TEST_F(MainWindow, TheTopUpHistoryListsWhatItsFiltersSelectAndReprintsARow)
{
    database->execute(u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, "
                      "COMPROBANTE, FECHA, RECARGA_ESTADO, USUARIO_LOGUEADO) values('Recarga', 2, 88112233, 1500, 21, "
                      "'2024-03-15 11:00:00', 2, 'cajero2')"_s);
    database->execute(u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, "
                      "COMPROBANTE, FECHA, RECARGA_ESTADO, USUARIO_LOGUEADO) values('Recarga', 1, 88114455, 1000, 22, "
                      "'2024-03-15 12:00:00', 0, 'cajero1')"_s);
    TopUpHistoryTab* tab = window->TabSheet2;
    DataSetModel* model = tab->journalModel;
    // The grid fetches as it scrolls; the count wants every row.
    const auto rows = [model] {
        // The model fetches in batches as the grid scrolls, so everything is fetched first and
        // rowCount counts every matching row.
        while (model->canFetchMore({})) {
            model->fetchMore({});
        }
        return model->rowCount();
    };

    // Opening the tab lists the day's top-ups that have a state.
    window->pRecargas->setCurrentIndex(1);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(model->index(0, 2).data().toString(), u"21"_s);
    tab->btLimpiar->click();
    EXPECT_EQ(rows(), 3);
    tab->edBuscarTelefono->setText(u"8811"_s);
    EXPECT_EQ(rows(), 1);
    tab->edBuscarTelefono->clear();

    // An end before the start goes back to today.
    tab->dtpHasta->setDate(QDate(2024, 3, 1));
    EXPECT_EQ(tab->dtpHasta->date(), kStartup.date());
    EXPECT_EQ(rows(), 1);

    // Every title is centred; cells are centred except in the first, seventh and eighth columns.
    for (int column = 0; column < model->columnCount(); ++column) {
        EXPECT_EQ(
            model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter)
            << column;
        const bool left = column == 0 || column == 6 || column == 7;
        EXPECT_EQ(model->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter,
            left ? Qt::Alignment() : Qt::AlignHCenter)
            << column;
    }

    QTemporaryDir ticketDir;
    // The session's port is pointed at a temporary file for this test, so the ticket can be read
    // back.
    session->puertoTicket = ticketDir.filePath(u"TICKET.TXT"_s);
    tab->DBGrid1->setCurrentIndex(model->index(0, 0));
    // Reprints the current row: its cashier, voucher number and amount must be on the ticket, and
    // no Hora line.
    tab->btnReimprimirTicket->trigger();
    QFile ticket(session->puertoTicket);
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    const QByteArray printed = ticket.readAll();
    EXPECT_TRUE(printed.contains("Por: cajero2\r\n"));
    EXPECT_TRUE(printed.contains("Correlativo: 21\r\n"));
    EXPECT_TRUE(printed.contains("Monto de Recarga: \x9B"
                                 "1500\r\n"));
    EXPECT_FALSE(printed.contains("Hora: "));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();

    // A row without a voucher is refused; it never stands for another top-up.
    database->execute(u"insert into TRANSACCIONES_RED_TEVO(TIPO_TRANSACCION, COD_SERVICIO, TELEFONO, MONTO, "
                      "FECHA, RECARGA_ESTADO, USUARIO_LOGUEADO) values('Recarga', 1, 88116677, 1000, "
                      "'2024-03-15 13:00:00', 5, 'cajero3')"_s);
    // Removed first, so a file existing afterwards would mean the refused reprint wrote one.
    QFile::remove(session->puertoTicket);
    tab->edBuscarTelefono->setText(u"88116677"_s);
    ASSERT_EQ(rows(), 1);
    tab->DBGrid1->setCurrentIndex(model->index(0, 0));
    tab->btnReimprimirTicket->trigger();
    EXPECT_EQ(
        dialogs.messages, QStringList {u"La recarga seleccionada no tiene comprobante; no se puede reimprimir."_s});
    EXPECT_FALSE(QFile::exists(session->puertoTicket));

    // Removes this test's rows, so later tests see the suite's data unchanged.
    database->execute(
        u"delete from TRANSACCIONES_RED_TEVO where COMPROBANTE in (21, 22) or USUARIO_LOGUEADO = 'cajero3'"_s);
}

TEST_F(MainWindow, TheServiceHistoryListsWhatItsFiltersSelectReportsAndReprintsARow)
{
    // A payment on the start-up day, added after the window opened, with an underscore in its key.
    database->execute(u"insert into SERVICIOS_REDTEVO(COD_SERVICIO, TIPO_LLAVE, LLAVE, NOMBRE, MONTO, IMPUESTO, "
                      "IMPUESTO_BOMBEROS, MONTO_FACTURADO, NUMERO_RECIBO, TIPO_TRANSACCION, COD_ERROR, "
                      "FECHA_TRANSACCION) values('27', '5', '55_66', 'JOSE ARAYA', '12000', '1300', '50', '10650', "
                      "'4455', 'Pago', '00', '2024-03-15')"_s);
    ServiceHistoryTab* tab = window->TabSheet4;
    DataSetModel* model = tab->serviceJournalModel;
    // Fetches every row and returns the sorted customer names from column 2, so the checks do not
    // depend on row order.
    const auto names = [model] {
        while (model->canFetchMore({})) {
            model->fetchMore({});
        }
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            shown.append(model->index(row, 2).data().toString());
        }
        shown.sort();
        return shown;
    };
    const QDate day = kStartup.date();
    const QDate dayBefore = day.addDays(-1);

    // Opened on the start-up day, before the row added since: the list follows its filters only.
    EXPECT_EQ(names(), QStringList {u"MARIA PEREZ SOTO"_s});
    tab->dtpDesdeCS->setDate(dayBefore);
    EXPECT_EQ(names(), (QStringList {u"ANA JASEC"_s, u"JOSE ARAYA"_s, u"MARIA PEREZ SOTO"_s}));
    // An end before the start moves forward to it.
    tab->dtpHastaCS->setDate(day.addDays(-5));
    EXPECT_EQ(tab->dtpHastaCS->date(), dayBefore);
    EXPECT_EQ(names(), QStringList {u"ANA JASEC"_s});
    tab->dtpHastaCS->setDate(day);
    // The underscore is matched as a plain character, not as a wildcard for any one character, so
    // only the key that contains one is listed.
    tab->edFiltraLlaveCS->setText(u"_"_s);
    EXPECT_EQ(names(), QStringList {u"JOSE ARAYA"_s});
    tab->edFiltraLlaveCS->clear();
    // The name filter ignores case: the lower-case text finds the upper-case name.
    tab->edFiltraNombreCS->setText(u"ana"_s);
    EXPECT_EQ(names(), QStringList {u"ANA JASEC"_s});
    tab->edFiltraNombreCS->clear();
    // The service is chosen by its text in the list; only the row added by this test matches.
    tab->cmbFiltraServiciosCS->setCurrentIndex(tab->cmbFiltraServiciosCS->findText(u"ICE Electricidad"_s));
    EXPECT_EQ(names(), QStringList {u"JOSE ARAYA"_s});

    // With only the service left to clear, "Limpiar filtros" still lists again.
    tab->dtpDesdeCS->setDate(day);
    tab->cmbFiltraServiciosCS->setCurrentIndex(tab->cmbFiltraServiciosCS->findText(u"JASEC"_s));
    // Nothing matches the chosen service on the start-up day, so any row after the click comes
    // from listing again.
    ASSERT_TRUE(names().isEmpty());
    tab->btnLimpiaFiltroCS->click();
    EXPECT_EQ(tab->cmbFiltraServiciosCS->currentText(), u"Todos"_s);
    EXPECT_EQ(tab->dtpDesdeCS->date(), day);
    EXPECT_EQ(tab->dtpHastaCS->date(), day);
    EXPECT_EQ(names(), (QStringList {u"JOSE ARAYA"_s, u"MARIA PEREZ SOTO"_s}));

    // The payment's receipt, printed now from the selected row.
    const auto rowOf = [model](const QString& nombre) {
        // Index of the first row with that customer in column 2, or an invalid index when there is
        // none.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 2).data().toString() == nombre) {
                return model->index(row, 0);
            }
        }
        return QModelIndex();
    };
    QTemporaryDir ticketDir;
    session->puertoTicket = ticketDir.filePath(u"TICKET.TXT"_s);
    tab->gServicios->setCurrentIndex(rowOf(u"JOSE ARAYA"_s));
    tab->btnReimprimeTicket->trigger();
    QFile ticket(session->puertoTicket);
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    const QByteArray printed = ticket.readAll();
    ticket.close();
    // Date and time come from the fixed clock, so the reprint is stamped with the start-up moment,
    // not the stored date of the payment.
    EXPECT_TRUE(printed.contains("\r\n15/03/2024  16:45:10\r\n")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("\r\nCONVENIO: ICE ELECTRICIDAD\r\nCOMPROBANTE DE PAGO: 4455\r\n"));
    EXPECT_TRUE(printed.contains("\r\nNombre del Cliente: JOSE ARAYA\r\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u" | "_s).toStdString();

    // A payment the network did not confirm has no receipt.
    QFile::remove(session->puertoTicket);
    // An error box titled "Ticket no disponible." is raised and no file is written.
    tab->gServicios->setCurrentIndex(rowOf(u"MARIA PEREZ SOTO"_s));
    tab->btnReimprimeTicket->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Ticket no disponible."_s);
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Error);
    EXPECT_FALSE(QFile::exists(session->puertoTicket));

    // The report of the listed rows opens in the modal preview; the timer closes whatever modal
    // window the click opens.
    QString opened;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, &closer, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    // Started before the click, so it fires inside the preview's modal loop and records the class
    // of whatever modal window is open.
    closer.start(0);
    tab->btnReporteCS->click();
    EXPECT_EQ(opened, u"QPrintPreviewDialog"_s);

    // Nothing listed: a warning, and no preview.
    dialogs.boxes.clear();
    opened.clear();
    tab->edFiltraLlaveCS->setText(u"no existe"_s);
    closer.start(0);
    tab->btnReporteCS->click();
    // Lets the timer fire now, with no modal open, so opened stays empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, QString());
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].title, u"Reporte Vacío."_s);
    EXPECT_EQ(dialogs.boxes[0].text, u"No hay datos para mostrar."_s);
    EXPECT_EQ(dialogs.boxes[0].icon, Dialogs::Icon::Warning);

    // Removes this test's payment, so later tests see the suite's data unchanged.
    database->execute(u"delete from SERVICIOS_REDTEVO where NOMBRE = 'JOSE ARAYA'"_s);
}

namespace {

// Expected place and look of one label of the confirmation dialog: its parent panel, its top
// inside that panel, its font, its text colour and its text.
struct PanelLabel {
    QString name;
    QString panel;
    int top;
    QString font;
    QString colour;
    QString caption;
};

} // namespace

// A bare dialog, shown and grabbed: title, fixed size and no title buttons; then each label's
// panel, top, width 585, centring, font, colour and caption; the three panels sharing one
// rectangle with only the bill panel shown; the white inside and blue blanks on screen; and the
// two buttons' captions, places and font.
TEST(ConfirmDialog, RendersItsThreePanelsWithTheirCaptions)
{
    TfrmConfirmar dialog;
    dialog.show();
    // Grabbed once, right after show, for every pixel check below.
    const QImage image = dialog.grab().toImage();
    ASSERT_FALSE(image.isNull());

    EXPECT_EQ(dialog.windowTitle(), u"Confirmar Información"_s);
    EXPECT_EQ(describe(&dialog, Aspect::Size).toStdString(), "608x424 fixed");
    EXPECT_EQ(describe(&dialog, Aspect::TitleButtons).toStdString(), "none");

    const QString blank = QString(23, u'_');
    const QString black = u"#000000"_s;
    const QString blue = u"#0000ff"_s;
    const PanelLabel labels[] = {
        {u"lblnombre"_s, u"gbDatosCliente"_s, 16, u"19px bold"_s, black, u"A Nombre De"_s},
        {u"lblANombreDe"_s, u"gbDatosCliente"_s, 48, u"27px bold"_s, blue, blank},
        {u"lbltipollave"_s, u"gbDatosCliente"_s, 104, u"19px bold"_s, black, u"Teléfono"_s},
        {u"lblTel_Doc"_s, u"gbDatosCliente"_s, 136, u"27px"_s, blue, blank},
        {u"Label1"_s, u"gbDatosCliente"_s, 184, u"19px bold"_s, black, u"Período"_s},
        {u"lblPeriodo"_s, u"gbDatosCliente"_s, 216, u"27px"_s, blue, blank},
        {u"Label3"_s, u"gbDatosCliente"_s, 264, u"19px bold"_s, black, u"Monto"_s},
        {u"lblMonto"_s, u"gbDatosCliente"_s, 296, u"27px bold"_s, blue, blank},
        {u"Label2"_s, u"pRecargas"_s, 40, u"24px"_s, black, u"Monto de la Recarga"_s},
        {u"lblMontoRecarga"_s, u"pRecargas"_s, 88, u"48px bold"_s, black, u"monto"_s},
        {u"Label5"_s, u"pRecargas"_s, 184, u"24px"_s, black, u"Teléfono"_s},
        {u"lblTelefonoRecarga"_s, u"pRecargas"_s, 232, u"48px bold"_s, black, u"Telefono"_s},
        {u"lblLeyendaSaldo"_s, u"pSaldos"_s, 88, u"24px"_s, black, u"Monto disponible"_s},
        {u"lblSaldoDisponible"_s, u"pSaldos"_s, 152, u"48px bold"_s, blue, u"monto"_s},
    };
    for (const PanelLabel& expected : labels) {
        SCOPED_TRACE(expected.name.toStdString());
        auto* label = dialog.findChild<QLabel*>(expected.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget()->objectName(), expected.panel);
        EXPECT_EQ(label->y(), expected.top);
        EXPECT_EQ(label->width(), 585);
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        EXPECT_EQ(describeFont(label->font()).toStdString(), expected.font.toStdString());
        EXPECT_EQ(label->palette().color(QPalette::WindowText).name(), expected.colour);
        EXPECT_EQ(label->text(), expected.caption);
    }

    const struct {
        QString name;
        bool shown;
    } panels[] = {{u"gbDatosCliente"_s, true}, {u"pRecargas"_s, false}, {u"pSaldos"_s, false}};
    for (const auto& expected : panels) {
        SCOPED_TRACE(expected.name.toStdString());
        auto* panel = dialog.findChild<QFrame*>(expected.name);
        ASSERT_NE(panel, nullptr);
        // All three panels take the same rectangle; which one is visible decides what the dialog
        // shows.
        EXPECT_EQ(panel->geometry(), QRect(8, 16, 590, 345));
        EXPECT_EQ(panel->isVisible(), expected.shown);
        EXPECT_EQ(describe(panel, Aspect::Background).toStdString(), "#ffffff");
    }

    // On screen: the bill panel is white inside its border, and its blue blanks are drawn.
    EXPECT_EQ(image.pixelColor(18, 351), QColor(Qt::white));
    // The corner outside the panel is not white, so the white sampled above is the panel's own.
    EXPECT_NE(image.pixelColor(4, 4), QColor(Qt::white));
    // The label's geometry is relative to its panel, so it is moved by the panel's position to
    // match the grabbed image.
    const QRect blankLine = dialog.lblANombreDe->geometry().translated(dialog.gbDatosCliente->pos());
    int bluePixels = 0;
    for (int y = blankLine.top(); y <= blankLine.bottom(); ++y) {
        for (int x = blankLine.left(); x <= blankLine.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel counts as blue when blue is above 200 and red and green below 80; more than
            // 100 of them means the underscores were drawn in blue.
            bluePixels += pixel.blue() > 200 && pixel.red() < 80 && pixel.green() < 80;
        }
    }
    EXPECT_GT(bluePixels, 100);

    const struct {
        QPushButton* button;
        QString caption;
        QRect place;
    } buttons[] = {
        {dialog.btnRealizarTramite, u"Aceptar"_s, QRect(144, 376, 161, 41)},
        {dialog.btnSalir, u"Salir"_s, QRect(328, 376, 137, 41)},
    };
    for (const auto& expected : buttons) {
        SCOPED_TRACE(expected.caption.toStdString());
        EXPECT_EQ(expected.button->text(), expected.caption);
        EXPECT_EQ(expected.button->geometry(), expected.place);
        EXPECT_EQ(describeFont(expected.button->font()).toStdString(), "19px bold");
        EXPECT_TRUE(expected.button->isVisible());
    }
}
