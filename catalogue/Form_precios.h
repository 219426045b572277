#pragma once

#include "catalogue/ventana_ajuste.h"

class QRadioButton;

// "Opciones de Precios": the names of the price options and the default price level, one row of
// precios.
class Form_precios : public VentanaAjuste
{
    Q_OBJECT
public:
    explicit Form_precios(QWidget *padre = nullptr);

    QVector<QLineEdit *> Text_datos;
    QRadioButton *Option4 = nullptr; // level 1, opcion 0
    QRadioButton *Option1 = nullptr; // level 2, opcion 1
    QRadioButton *Option2 = nullptr; // level 3, opcion 2
    QRadioButton *Option3 = nullptr; // level 4, opcion 3

    static inline const QString kExito = QStringLiteral(" Los datos fueron actualizados con exito ");
    static inline const QString kTituloExito = QStringLiteral("Informacion del Sistema");
    static inline const QString kFallo =
        QStringLiteral(" No se puede modificar el registro en este momento sino realiza ningún cambio ");
    static inline const QString kTituloFallo = QStringLiteral("INFORMACION DEL SISTEMA");

protected:
    void guardar() override;
};
