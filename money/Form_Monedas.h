#pragma once

#include "money/registro_lista.h"

// "Monedas": the cash denominations the sale windows offer as quick amounts. Values are added and
// deleted, never changed.
class Form_Monedas : public RegistroLista
{
    Q_OBJECT
public:
    explicit Form_Monedas(QWidget *padre = nullptr);

protected:
    void mostrarFila(const Recordset &rs) override;
    bool comprobar(Operacion op) override;
    QList<Requerido> requeridos() override;
    void insertar() override;
    qint64 borrar() override;
};
