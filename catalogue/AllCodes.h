#pragma once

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

void CodificarCode39(const QString &texto);
void CodificarCode128(const QString &texto);
// Leaves PatronBarras empty when the text is not an even count of up to 20 digits.
void CodificarI2de5(const QString &texto);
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

// Prepares the text for the symbology ("39", "128", "2/5" or "Codabar"; texto receives the prepared
// text), encodes it and draws the bars and the text under them. Spaces are drawn 1.3 times their width.
// An Interleaved 2 of 5 text that cannot be encoded draws nothing.
void PintarCodigoBarras(const QString &simbologia, QString &texto, SuperficieBarras &superficie, qint16 modulo,
                        double alto, double izquierda, double arriba);
