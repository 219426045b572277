// The product window's record: what the boxes hold, and saving, changing, showing and deleting it,
// with the picture.
#include "catalogue/Form_Productos.h"
#include "catalogue/productos_compuestos.h"
#include "core/fotos.h"
#include "core/codigos.h"
#include "core/dialogos.h"
#include "core/numeros.h"
#include "core/datos/conexiones.h"
#include "core/utilidades.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include <cmath>

namespace {
void ponerTexto(QComboBox *c, const QString &t)
{
    c->setCurrentIndex(c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
    c->setEditText(t);
}
}

productos::Casillas Form_Productos::casillas() const
{
    productos::Casillas c;
    for (int i = 0; i < Text_datos.size(); ++i)
        c.datos[i] = Text_datos[i]->text();
    for (int i = 0; i < 3; ++i)
        c.porcentaje[i] = Text_Porcentaje[i]->text();
    c.unidadesIndividuales = Text_UNI->text();
    c.familia = combo_categoria->currentText();
    c.marca = Combo_Marcas->currentText();
    c.tipo = Combo_Tipo_Producto->currentText();
    c.unidad = Combo1->currentText();
    c.exento = Combo_exento->currentText();
    c.comanda = Combo_Comanda->currentText();
    c.lugarComanda = Combo_Lcomanda->currentText();
    return c;
}

void Form_Productos::ponerCasillas(const productos::Casillas &c)
{
    ponerTexto(combo_categoria, c.familia);
    ponerTexto(Combo_Marcas, c.marca);
    ponerTexto(Combo_Tipo_Producto, c.tipo);
    ponerTexto(Combo1, c.unidad);
    ponerTexto(Combo_Lcomanda, c.lugarComanda);
    ponerTexto(Combo_Comanda, c.comanda);
    ponerTexto(Combo_exento, c.exento);
    // in index order: the name before the description it overwrites, and each price with IVA and the
    // cost before the net prices the calculator derives from them, so the stored values stay
    for (int i = 0; i < Text_datos.size(); ++i)
        Text_datos[i]->setText(c.datos[i]);
    for (int i = 0; i < 3; ++i)
        Text_Porcentaje[i]->setText(c.porcentaje[i]);
    Text_UNI->setText(c.unidadesIndividuales);
}

// ---- show

void Form_Productos::mostrarFila(const Recordset &lista)
{
    // the list holds ids only: the product is read as it is stored now
    Recordset fila = productos::porId(lista.entero(QStringLiteral("id_producto")));
    if (fila.eof())
        return; // deleted since the list was read: the editor stays empty
    m_idFila = fila.entero(QStringLiteral("id_producto"));
    Bton_verCompuesto->setVisible(fila.entero(QStringLiteral("id_tipoproducto")) == codigos::tipoProducto::Compuesto);
    const productos::Casillas c = productos::leer(fila);
    m_mostradas = c;
    m_leidos = valoresLeidos(fila);
    ponerCasillas(c);
    mostrarFoto(productos::foto(fila));
}

QVariant Form_Productos::claveFila(const Recordset &) const { return m_idFila ? QVariant(*m_idFila) : QVariant(); }

// ---- save and change

bool Form_Productos::comprobar(Operacion op)
{
    if (op == Operacion::Eliminar) {
        // the composites made of it would go on selling a component nobody can see or stock
        const Recordset fila = productos::porId(claveMostrada().toLongLong());
        if (fila.eof())
            return true;
        if (productos::enVentaAbierta(fila.texto(QStringLiteral("cod_producto")))) {
            dialogos::mensaje(productos::kEnVentaAbierta, kTituloValidacion, dialogos::Icono::Error);
            return false;
        }
        const QStringList usan = compuestos::compuestosCon(fila.texto(QStringLiteral("cod_producto")));
        if (usan.isEmpty())
            return true;
        dialogos::mensaje(QStringLiteral("Este producto no se puede eliminar: es componente de «%1». Quítelo primero de "
                                         "esos productos compuestos.")
                              .arg(usan.join(QStringLiteral("», «"))),
                          kTituloValidacion, dialogos::Icono::Error);
        return false;
    }
    // a number box that holds no number its column takes stops the save before anything is written
    if (const auto mal = productos::numeroRechazado(casillas())) {
        dialogos::mensaje(mal->mensaje, kTituloValidacion, dialogos::Icono::Error);
        QLineEdit *caja = mal->casilla >= 0               ? Text_datos[mal->casilla]
            : mal->casilla == productos::kCasillaUnidades ? Text_UNI
                                                          : Text_Porcentaje[productos::kCasillaPorcentaje - mal->casilla];
        enfocarYSeleccionar(caja);
        return false;
    }
    const auto buscados = productos::buscarCodigos(casillas());
    if (const auto *k = std::get_if<productos::Codigos>(&buscados)) {
        m_codigos = *k;
        return true;
    }
    QString texto;
    switch (std::get<productos::Falta>(buscados)) {
    case productos::Falta::Familia: texto = kSinFamilia; break;
    case productos::Falta::Marca: texto = kSinMarca; break;
    case productos::Falta::Tipo: texto = kSinTipo; break;
    case productos::Falta::Unidad: texto = kSinUnidad; break;
    case productos::Falta::LugarComanda: texto = kSinLugar; break;
    }
    dialogos::mensaje(texto, kTituloValidacion, dialogos::Icono::Error);
    return false;
}

bool Form_Productos::duplicado() { return productos::codigoRepetido(Text_datos[0]->text()); }

QList<EditorRegistros::Requerido> Form_Productos::requeridos()
{
    // a code of blanks is no code, but its box is not empty and so is not coloured
    return {
        {!Text_datos[0]->text().trimmed().isEmpty(), siVacio(Text_datos[0])},
        {!Text_datos[1]->text().isEmpty(), siVacio(Text_datos[1])},
        {!combo_categoria->currentText().isEmpty(), siVacio(combo_categoria)},
    };
}

void Form_Productos::insertar() { productos::insertar(casillas(), m_codigos, m_foto); }

qint64 Form_Productos::actualizar()
{
    const productos::Casillas c = casillas();
    const qint64 id = claveMostrada().toLongLong();
    const qint64 filas = productos::actualizar(c, m_codigos, id, m_foto, m_mostradas, m_leidos);
    // A stock box the user changed moved the stored stock by the difference, so that what another till
    // sold meanwhile stays sold: when that makes the stored figure other than the one typed, the user
    // is told what was stored and why.
    m_avisosExistencia.clear();
    if (filas == 0 || !m_mostradas)
        return filas;
    const Recordset guardada = Consultar(QStringLiteral("SELECT cantidad, und_ind FROM productos WHERE id_producto = ?"), {id});
    const auto revisar = [&](const QString &mostrado, const QString &tecleado, double ahora, const QString &que) {
        const std::optional<double> antes = LeerNumeroEstricto(mostrado);
        const std::optional<double> nuevo = LeerNumeroEstricto(tecleado);
        if (!antes || !nuevo || *antes == *nuevo || std::abs(ahora - *nuevo) < 0.0005)
            return;
        m_avisosExistencia << QString::fromUtf8("%1: se guardó %2, no %3. Mientras el producto estaba en pantalla (con %4), "
                                                "otra caja lo movió; su cambio de %5 se sumó a lo que había, para no "
                                                "devolver lo vendido.")
                                  .arg(que, FormatoNumero(ahora, 3), FormatoNumero(*nuevo, 3), FormatoNumero(*antes, 3),
                                       (*nuevo > *antes ? QStringLiteral("+") : QString()) + FormatoNumero(*nuevo - *antes, 3));
    };
    if (!guardada.eof()) {
        revisar(m_mostradas->datos[5], c.datos[5], guardada.numero(QStringLiteral("cantidad")), QStringLiteral("Existencia"));
        revisar(m_mostradas->unidadesIndividuales, c.unidadesIndividuales, guardada.numero(QStringLiteral("und_ind")),
                QStringLiteral("Unidades individuales"));
    }
    return filas;
}

qint64 Form_Productos::borrar() { return productos::eliminar(claveMostrada().toLongLong()); }

void Form_Productos::alTerminar(Operacion op)
{
    switch (op) {
    case Operacion::Guardar:
        // ready for the next product; the ticket choice stays as it was
        Desbloqueo();
        textosDeProductoNuevo();
        break;
    case Operacion::Eliminar: {
        // the navigation goes on from the product before the one just deleted (the first, when it was)
        const qint64 borrado = m_productos.eof() || m_productos.bof() ? 0 : m_productos.entero(QStringLiteral("id_producto"));
        Recordset antes = productos::vecino(productos::Hacia::Previo, borrado);
        m_productos = antes.eof() ? productos::vecino(productos::Hacia::Primero) : antes;
        break;
    }
    case Operacion::Modificar:
        for (const QString &aviso : std::as_const(m_avisosExistencia))
            dialogos::mensaje(aviso, kTituloValidacion, dialogos::Icono::Advertencia);
        m_avisosExistencia.clear();
        break;
    }
}

// ---- picture

void Form_Productos::elegirFoto()
{
    // a cancelled dialog keeps the picture in hand; a file that is no picture is forgotten without a
    // word, and the box keeps what it showed
    if (fotos::elegir(elegirArchivoFoto ? elegirArchivoFoto() : QString(), RutaFoto, m_foto))
        mostrarFoto(*m_foto);
}

void Form_Productos::mostrarFoto(const QByteArray &bytes) { fotos::mostrarEn(Image_foto, bytes); }

QByteArray Form_Productos::ImageToByte(const QString &ruta) const { return fotos::leerArchivo(ruta); }
