#pragma once

#include "catalogue/ventana_ajuste.h"

// "IMPUESTO IVA": the IVA rate; saving it derives the net prices of the catalogue again.
class Form_iva : public VentanaAjuste
{
    Q_OBJECT
public:
    explicit Form_iva(QWidget *padre = nullptr);

    QVector<QLineEdit *> Text_datos;

    static inline const QString kExito = QStringLiteral("Modificado con éxito");
    static inline const QString kTitulo = QStringLiteral("Actualización de datos");
    static inline const QString kNoNumero = QStringLiteral("El IVA debe ser un número");
    static inline const QString kNegativo = QStringLiteral("El IVA no puede ser menor que 0");
    static inline const QString kVacio = QStringLiteral("Escriba el IVA; una casilla vacía no es un 0 %");
    // asked before a new rate rewrites the price without IVA of every taxed product
    static QString preguntaCambio(double antes, double despues);
    static inline const QString kFallo =
        QStringLiteral("No se pudo modificar el IVA; el impuesto y los precios quedan como estaban.");

protected:
    void guardar() override;
};
