#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;

// "Información de contacto": how to reach the network and where to deposit for it.
class ContactTab : public QWidget {
    Q_OBJECT

public:
    explicit ContactTab(QWidget* parent = nullptr);

    // "Otras cuentas": the list stays up for as long as the window lives.
    void BitBtn1Click();

    QPushButton* BitBtn1;
    QTreeWidget* ListView1;
    QLabel* lbUsuario;
    QLabel* lblConstruccion;

private:
    QWidget* createContactColumn();
    void createAccountList();
    QLayout* createFooter();
};
