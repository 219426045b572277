#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class ModeloRecordset;
class FiltroCampos;

// "CONSULTA DE PRECIO": what a product costs and how many are in stock, by a scanned code or from a
// list found by a word or a family. It changes no data.
class Form_consultaprecio : public QWidget
{
    Q_OBJECT
public:
    explicit Form_consultaprecio(QWidget *padre = nullptr);

    QTabWidget *SSTab1;
    // "CONSULTA RAPIDA"
    QLineEdit *Text_codigo;
    QLabel *text_producto;
    QLabel *text_descripcion;
    QLabel *Text_Precio;
    QLabel *Text_PrecioDS;
    QLabel *Text_cantidad;
    QLabel *Text_Ubicacion;
    QLabel *Image_foto;
    // "CONSULTA AVANZADA"
    QLineEdit *Text2;
    QComboBox *Combo2;
    QTableView *DataGrid1;

    void Text_codigo_KeyPress(int tecla);
    void Text2_Change();
    void Combo2_Click(int indice);
    void DataGrid1_Click(int fila);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *e) override;

private:
    bool mostrar(const QString &codigo);
    void limpiarFicha();

    ModeloRecordset *m_modelo;
    FiltroCampos *m_campos;
    bool m_centrada = false;
};
