#pragma once

#include "catalogue/ventana_ajuste.h"

// "PORCENTAJE DEL VENDEDOR": the seller's percentage, one row of por_vendedor.
class Form_por_vendedor : public VentanaAjuste
{
    Q_OBJECT
public:
    explicit Form_por_vendedor(QWidget *padre = nullptr);

    QVector<QLineEdit *> Text_datos;

    static inline const QString kNoNumero = QStringLiteral("El porcentaje debe ser un número");
    static inline const QString kNegativo = QStringLiteral("El porcentaje no puede ser negativo");

protected:
    void guardar() override;
};
