#pragma once

#include "core/editor/editor_registros.h"

class BusquedaViva;
class QLineEdit;
class QTableView;

// The registers of the payment set-up: one name field, a live search box over a list grid, and a
// current result (the last list, search, Enter search or pick) that the display and the navigation
// work on. Each window states its statements and grid columns; the first column is the key and is
// hidden.
class RegistroLista : public EditorRegistros
{
    Q_OBJECT
public:
    struct Consultas {
        QString clave; // the key column
        QString lista; // the whole list, ordered
        QString buscar; // the list whose searched column is LIKE the one value
        QString fila; // one row by its key (the one value)
        QList<ModeloRecordset::Columna> columnas;
        QList<int> anchos; // twips, from the second column on
        bool desbloquearAlElegir = false; // a pick enables the fields
    };

    RegistroLista(Configuracion configuracion, Consultas consultas, QWidget *padre = nullptr);
    // What the registers share: six buttons, fields locked after a save or a delete, the failed-save
    // message, and the main window's toolbar left as it is.
    static Configuracion configuracionRegistro(const QString &titulo);

    QLineEdit *Text_Buscar = nullptr;
    QTableView *DataGrid1 = nullptr;
    QVector<QLineEdit *> Text_datos; // the register's one text field

    void Llenar_datagrip() override;

    static inline const QString kFallo = QStringLiteral("VERIFIQUE LA INFORMACIÓN Y PRUEBE NUEVAMENTE ");

protected:
    QVariant claveFila(const Recordset &rs) const override;
    void showEvent(QShowEvent *e) override;
    // The list and the search bind the grid and become the current result.
    void ligar(const Recordset &rs);

private:
    void elegir(int fila);
    void mostrarEncontrada(const QVariant &clave);

    Consultas m_consultas;
    Recordset m_actual;
    BusquedaViva *m_busqueda = nullptr;
    bool m_centrada = false;
};
