#pragma once

#include <QImage>
#include <QString>

class QPainter;
namespace impresion {
class Impresora;
}

// Barcodes of the four symbologies the product window draws: Code 39, Code 128 (code set B),
// Interleaved 2 of 5 and Codabar.
//
// A width string holds one digit per element, the element's width in modules, alternating bar and
// space and starting with a bar; it carries the start and stop patterns and every gap.

// The width string of the last encoding.
inline QString PatronBarras;

// "*" is the start and stop: one in the text is left out.
void CodificarCode39(const QString &texto);
void CodificarCode128(const QString &texto);
// Leaves PatronBarras empty when the text is not an even count of digits.
void CodificarI2de5(const QString &texto);
// A, B, C and D are start and stop characters only: a text that begins or ends with one of them has it
// as its start or stop; A is added where it has none, and one inside the text is left out.
void CodificarCodabar(const QString &texto);

// Where a barcode is drawn; units are the surface's own (pixels on a picture, twips on the printer).
class SuperficieBarras
{
public:
    virtual ~SuperficieBarras() = default;
    virtual void barra(double x, double y, double ancho, double alto) = 0;
    virtual void texto(double x, double y, double tamano, const QString &texto) = 0;
};

// A picture (the preview) through a painter, in pixels.
class SuperficiePintor : public SuperficieBarras
{
public:
    explicit SuperficiePintor(QPainter &pintor) : m_pintor(pintor) {}
    void barra(double x, double y, double ancho, double alto) override;
    void texto(double x, double y, double tamano, const QString &texto) override;

private:
    QPainter &m_pintor;
};

// The printer, in twips.
class SuperficieImpresora : public SuperficieBarras
{
public:
    explicit SuperficieImpresora(impresion::Impresora &impresora) : m_impresora(impresora) {}
    void barra(double x, double y, double ancho, double alto) override;
    void texto(double x, double y, double tamano, const QString &texto) override;

private:
    impresion::Impresora &m_impresora;
};

// The characters of a code that the symbology ("39", "128", "2/5" or "Codabar") cannot hold, each
// once, as typed: Code 39 and Codabar take lower case as upper case; Codabar's A to D only as the
// first or last character, its start and stop. Empty when the code can be drawn.
QString NoAdmitidos(const QString &simbologia, const QString &texto);
// Why the code cannot be drawn in the symbology, naming the characters; empty when it can. A label
// never carries a code other than the product's, so such a code is refused, not drawn without them.
QString MotivoNoDibujable(const QString &simbologia, const QString &texto);
// Why no label is made of the code, printed or saved as a picture: a code that is missing (empty or
// blanks only: the symbol would scan as nothing, MotivoSinCodigo), or one the symbology cannot hold;
// empty when it can be.
QString MotivoSinCodigo(const QString &codigo);
QString MotivoSinEtiqueta(const QString &simbologia, const QString &codigo);

// Prepares the text for the symbology (texto receives the prepared text: upper case for Code 39 and
// Codabar, a leading zero for an odd count of Interleaved 2 of 5 digits), encodes it and draws the bars
// and the text under them. Every bar and space is drawn at its true width, each edge a whole number of
// modules from the left, so the bar/space ratios a scanner measures are the symbology's own. A code
// with characters the symbology cannot hold draws nothing.
void PintarCodigoBarras(const QString &simbologia, QString &texto, SuperficieBarras &superficie, qint16 modulo, double alto,
                        double izquierda, double arriba);

// The module of a printed label, in whole dots of a printer of `ppp` dots per inch: the largest from
// about 0.33 mm down to 0.25 mm (the narrowest element the common shop scanners read) with which a
// symbol `modulos` modules wide fits in `anchoPulgadas`; 0 when not even the narrowest fits.
int ModuloEnPuntos(double ppp, int modulos, double anchoPulgadas);

// Prints the code as a label and ends the document, one page: the first bar 1000 twips from the left
// and 500 from the top of the page, the bars 1500 twips high, the text under them, within a box that
// leaves as much room on the right. A missing code prints nothing (MotivoSinEtiqueta). Every bar and space is a whole number of the printer's dots, so a
// narrow element is never one dot wider here than there and the wide/narrow ratio holds; the module is
// chosen to fit, never stretched. Gives why nothing was printed (a character the symbology cannot hold,
// a code too long for the page), or an empty text. Printer failures throw impresion::ErrorImpresion.
QString ImprimirEtiqueta(impresion::Impresora &impresora, const QString &simbologia, const QString &codigo);

// The whole barcode as a picture at `modulo` pixels to the module: a quiet zone of ten modules (20
// pixels at least) on either side, the bars 30 modules high under a margin as wide, the text below
// them. What the product window shows and saves. A null image when the text cannot be drawn.
QImage ImagenCodigoBarras(const QString &simbologia, const QString &texto, int modulo);
