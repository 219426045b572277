#pragma once

#include "core/datos/recordset.h"

#include <QString>
#include <optional>

// Recipes: which raw materials, in which quantities, make a number of units of a final product.
// A stored recipe is the productos_terminados rows that share one number; the recipe in hand is a
// working list, the rows of temp_eproductosterminados that carry one recipe window's mark.
namespace recetas {

// ---- raw materials

// Raw materials whose name or description begins with the text, by description (cod_productof, nombre).
Recordset BuscarMaterias(const QString &texto);
// The code of the first raw material whose name begins with the text; empty when none.
QString CodigoDeMateria(const QString &nombre);
// The name of the raw material with exactly that code (letter case counts); nullopt when none.
[[nodiscard]] std::optional<QString> NombreDeMateria(const QString &codigo);

// ---- the working list

struct Guardado {
    int numero = 0;
    QString nombre; // as stored: the extended recipe's own when there was one
    double cantidadFinal = 0;
    int filas = 0;
};

struct Cargada {
    QString nombre;
    double cantidadFinal = 0;
    int filas = 0;
};

// One recipe window's list. Two people composing recipes at once each have their own: nothing one of
// them adds, stores, picks or empties reaches the other's. The rows go with the list.
class ListaTrabajo
{
public:
    ListaTrabajo();
    ~ListaTrabajo();
    ListaTrabajo(const ListaTrabajo &) = delete;
    ListaTrabajo &operator=(const ListaTrabajo &) = delete;

    void Vaciar() const;
    void AgregarLinea(const QString &nombre, const QString &codigo, double cantidad) const;
    // nombre, cantidad of every line, in the order they were added.
    Recordset Lista() const;
    // nombre, id_productof, cantidad of every line, in that order.
    Recordset Lineas() const;

    // Stores the list as a recipe in one transaction. With anexarA below 1 it is a new recipe: its
    // number is taken from the counter there and then. Otherwise its rows join recipe anexarA, under
    // that recipe's stored name and final quantity when it has rows, else under the ones given.
    Guardado Guardar(const QString &nombre, double cantidadFinal, int anexarA) const;
    // Empties the list and fills it with the recipe's rows, in one transaction.
    Cargada Cargar(int numero) const;

private:
    QString m_puesto; // the mark its rows carry
};

// ---- storing

// The number a new recipe will probably get, for the window's header: the one after the counter, past
// any number already in use.
int NumeroPropuesto();

// Names of final products for the save frame's list, beginning with the text, at most `limite`.
QStringList NombresDeProductos(const QString &inicio, int limite = 200);

// ---- finding and picking

// numero, nombre: one line per stored recipe whose name contains the text / whose number's digits
// contain it.
Recordset BuscarPorNombre(const QString &texto);
Recordset BuscarPorNumero(const QString &texto);

// Deletes every stored recipe of that final product; the rows deleted.
qint64 BorrarPorNombre(const QString &nombre);
} // namespace recetas
