#pragma once

#include "core/fiscal/auditoria_fiscal.h"

#include <QWidget>
#include <cstdint>

class QDateEdit;
class QLineEdit;
class QPushButton;

// "AUDITORIA DE LA MEMORIA FISCAL": extracts of the fiscal printer's fiscal memory and audit memory by a
// range of dates or of numbers, and the state of its memory.
class Form_Auditorias : public QWidget
{
    Q_OBJECT
public:
    explicit Form_Auditorias(QWidget *padre = nullptr);

    QDateEdit *DTPicker1; // "Desde:"
    QDateEdit *DTPicker4; // "Hasta:"
    QLineEdit *Text1; // "Desde:"
    QLineEdit *Text2; // "Hasta:"
    QPushButton *Command1;
    QPushButton *Command8;
    QPushButton *btnImpMemAudFech;
    QPushButton *Command13;
    QPushButton *Command3;
    QPushButton *Command9;
    QPushButton *btnImpAudNum;
    QPushButton *Command14;

    // The last command as the printer answered it.
    QString ComandoFiscal;
    QString TrazaFiscal;
    std::int16_t ResultadoFiscal = 0;
    std::int32_t StatusComando = 0;
    std::int32_t ErrorComando = 0;
    QString ArchivoFiscal;

    void Command1_Click();
    void Command8_Click();
    void btnImpMemAudFech_Click();
    void Command13_Click();
    void Command3_Click();
    void Command9_Click();
    void btnImpAudNum_Click();
    void Command14_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ejecutar(auditoria::Boton boton);
    bool m_colocada = false;
};
