#pragma once

#include "money/registro_lista.h"

class QComboBox;

// "Modos de Pago": adds and deletes payment modes (name and currency flag). There is no "Modificar": a
// mode is deleted and added again.
class Form_ModosPagos : public RegistroLista
{
    Q_OBJECT
public:
    explicit Form_ModosPagos(QWidget *padre = nullptr);

    QComboBox *Combo1 = nullptr; // "SI" foreign currency, anything else local

    void Desbloqueo() override;
    void Bloquear_Text() override;

protected:
    void mostrarFila(const Recordset &rs) override;
    bool comprobar(Operacion op) override;
    QList<Requerido> requeridos() override;
    void insertar() override;
    qint64 borrar() override;
};
