// Start-up on a real X server, on a station whose language is English: the titles the window
// manager reads and the texts of Qt's own buttons and dialogs.
#include "DatabaseSuite.h"
#include "FixedClock.h"
#include "MessageBoxDialogs.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "frmRecargas.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A private X server (Xvfb) for this process, and the application on it.
class XServer : public testing::Environment {
public:
    // Forks an Xvfb child that reports its display number through a pipe, waits for that number,
    // then sets DISPLAY, the xcb platform and an English locale before the single QApplication of
    // the process is built. If Xvfb cannot be run the child exits with 127, the pipe closes with
    // nothing written and the empty number fails the set-up.
    void SetUp() override
    {
        int display[2];
        // The write end goes to Xvfb through -displayfd; the read end stays in this process.
        ASSERT_EQ(::pipe(display), 0);
        m_server = ::fork();
        ASSERT_GE(m_server, 0);
        // Child side: only execlp runs here, and _exit leaves without running the parent's atexit
        // handlers or static destructors if exec fails.
        if (m_server == 0) {
            ::close(display[0]);
            const std::string fd = std::to_string(display[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
                static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(display[1]);
        // The server writes its display number there once it takes clients.
        std::string number;
        char c = 0;
        // Reads one byte at a time up to the newline; a server that dies before writing gives end
        // of file and an empty number.
        while (::read(display[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(display[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb (Debian package xvfb) did not start";

        // Must be in place before QApplication is constructed, since the xcb platform connects to
        // the display named here at that point.
        qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(number));
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("LANG", "en_US.UTF-8");
        qputenv("LANGUAGE", "en_US:en");
        // LC_ALL and LC_MESSAGES take precedence over LANG, so they are cleared for the English
        // setting to apply.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
    // The application goes first, while its X connection still has a server; then the server is
    // sent SIGTERM and reaped so no zombie stays.
    void TearDown() override
    {
        m_application.reset();
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
    }

private:
    // Stays -1 until forked; TearDown only signals a positive pid, so a failed fork sends no kill.
    pid_t m_server = -1;
    int m_argc = 1;
    // QApplication requires argc and argv to stay valid for its whole life, so they are members of
    // the environment rather than locals of SetUp.
    char m_name[18] = "app_desktop_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

// Registered during static initialisation, so GoogleTest runs SetUp before the first test and
// TearDown after the last; GoogleTest owns the environment from here on.
[[maybe_unused]] testing::Environment* const kXServer = testing::AddGlobalTestEnvironment(new XServer);

// The title the window manager shows: the window's _NET_WM_NAME as another X client reads it.
QString titleOnX(const QWidget& window)
{
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // xprop gets a C locale of its own, apart from the English one set for the application.
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    xprop.setProcessEnvironment(environment);
    xprop.start(u"xprop"_s, {u"-id"_s, QString::number(window.winId()), u"-notype"_s, u"_NET_WM_NAME"_s});
    // waitForFinished uses its default limit of 30 seconds; a tool that does not finish in time
    // gives an empty title.
    if (!xprop.waitForFinished()) {
        return {};
    }
    // _NET_WM_NAME = "Red Tevo"
    const QString answer = QString::fromUtf8(xprop.readAllStandardOutput());
    const qsizetype first = answer.indexOf(u'"');
    const qsizetype last = answer.lastIndexOf(u'"');
    // Takes what lies between the first and the last double quote, so an answer of the form
    // _NET_WM_NAME = "A" yields A; an answer without two quotes yields an empty string.
    return first >= 0 && last > first ? answer.mid(first + 1, last - first - 1) : QString();
}

// The window is on the server once its title is.
QString waitForTitleOnX(const QWidget& window)
{
    QString title;
    // Polls xprop until the title is not empty or 10 seconds pass; on timeout the empty title is
    // returned and the caller's comparison fails.
    [[maybe_unused]] const bool shown = QTest::qWaitFor(
        [&] {
            title = titleOnX(window);
            return !title.isEmpty();
        },
        10000);
    return title;
}

QStringList buttonTexts(const QList<QAbstractButton*>& buttons)
{
    QStringList texts;
    for (const QAbstractButton* button : buttons) {
        // Drops mnemonic ampersands and sorts, so the comparison depends neither on shortcuts nor
        // on the order the style lays the buttons out in.
        texts << button->text().remove(u'&');
    }
    texts.sort();
    return texts;
}

struct SeenBox {
    QString title;
    QStringList buttons;
};

// The message box on screen, read once the server has it; then put away as Escape would.
SeenBox readBoxOnScreen()
{
    // Meant to run from a zero-delay timer queued just before a box is opened, so it fires inside
    // the box's own modal loop; with no modal box it returns a marker title that fails the
    // comparison.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        return {u"(ninguna)"_s, {}};
    }
    SeenBox seen {waitForTitleOnX(*box), buttonTexts(box->buttons())};
    // reject ends the box's loop as Escape would, handing control back to the code that opened it.
    box->reject();
    return seen;
}

class StartupOnX : public DatabaseSuite {
protected:
    static void SetUpTestSuite() { database = new TestDatabase(u"EscritorioX"_s, /*withDemoData=*/true); }

    // Writes a fresh datos.ini into the temporary folder that points at the suite's database on
    // localhost, replacing any earlier one, and returns its path.
    QString settings()
    {
        const QString path = dir.filePath(u"datos.ini"_s);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(u"[BaseDatos]\nServidor=localhost\nUbicacion=%1\n"_s.arg(database->path()).toUtf8());
        return path;
    }

    QTemporaryDir dir;
    FixedClock clock {QDateTime(QDate(2026, 12, 12), QTime(8, 0))};
    // Named with the process id, so test processes running at the same time use different instance
    // names.
    SingleInstance instance {u"RedTevoPrueba-%1-x"_s.arg(QCoreApplication::applicationPid())};
};

} // namespace

// The checks run in a zero-delay timer that fires inside run's event loop once the main window
// exists: the window title is read from the X server, three boxes are shown through
// MessageBoxDialogs and read on screen, Qt's print preview and save dialogs are built to read
// their texts, and the window is closed so run returns.
TEST_F(StartupOnX, TitlesAreTheModulesOwnAndQtSpeaksSpanish)
{
    MessageBoxDialogs boxes;
    QString windowTitle;
    QList<SeenBox> seen;
    QString previewTitle;
    QStringList previewActions;
    QStringList fileButtons;
    QTimer::singleShot(0, [&] {
        TfrmPrincipal* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Keeps the first main window found among the top-level widgets.
            window = window ? window : qobject_cast<TfrmPrincipal*>(widget);
        }
        ASSERT_NE(window, nullptr);
        windowTitle = waitForTitleOnX(*window);

        // Queues the reader just before each box, so it fires once that box has entered its modal
        // loop.
        const auto readNextBox = [&] { QTimer::singleShot(0, [&] { seen << readBoxOnScreen(); }); };
        readNextBox();
        boxes.showMessageBox(u"Error en el Monto de la Recarga"_s,
            u"El monto a recargar debe ser entre ¢100 y ¢25000 colones."_s, Dialogs::Icon::Warning);
        readNextBox();
        boxes.askQuestion(u"Atención"_s, u"¿Desea imprimir el comprobante?"_s);
        readNextBox();
        boxes.showMessage(u"Sistema no disponible"_s);

        // Qt's own dialogs behind the reports' preview and the export to PDF.
        QPrintPreviewDialog preview;
        previewTitle = preview.windowTitle();
        for (const QAction* action : preview.findChildren<QAction*>()) {
            previewActions << action->text();
        }
        QFileDialog files;
        // Qt's own widget dialog, since only that one has a button box to read.
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        if (auto* buttonBox = files.findChild<QDialogButtonBox*>()) {
            fileButtons = buttonTexts(buttonBox->buttons());
        }
        // Ends run's event loop; without it run would not return and the checks below would never
        // be reached.
        window->btnCerrarClick();
    });
    Startup startup(boxes, clock, settings(), {u"cajero1"_s});
    EXPECT_EQ(startup.run(instance), 0);

    EXPECT_EQ(windowTitle.toStdString(), "Red Tevo");
    const SeenBox expected[] = {
        {u"Error en el Monto de la Recarga"_s, {u"Aceptar"_s}},
        {u"Atención"_s, {u"No"_s, u"Sí"_s}},
        {u"Módulo Red Tevo"_s, {u"Aceptar"_s}},
    };
    // Exactly three boxes, in the order they were opened; the third, opened by showMessage with no
    // title, must show the default title listed last.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (qsizetype i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].title.toStdString(), expected[i].title.toStdString());
        EXPECT_EQ(seen[i].buttons.join(u'|').toStdString(), expected[i].buttons.join(u'|').toStdString())
            << expected[i].title.toStdString();
    }
    EXPECT_EQ(previewTitle.toStdString(), "Previsualizar impresión");
    for (const QString& action : {u"Página siguiente"_s, u"Imprimir"_s, u"Configuración de página"_s}) {
        EXPECT_TRUE(previewActions.contains(action)) << action.toStdString();
    }
    EXPECT_EQ(fileButtons.join(u'|').toStdString(), "Cancelar|Guardar");
}
