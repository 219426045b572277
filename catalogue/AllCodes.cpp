/*
 * Turns a product code into a Code 39, Code 128, Interleaved 2 of 5 or Codabar barcode and draws
 * it through a painter, as an image or as a printed label. The text is first checked by
 * NoAdmitidos, then adjusted by preparar and encoded into PatronBarras, a string of digits that
 * gives the widths of bars and spaces in turn, starting with a bar. The drawing code reads that
 * shared string, so each drawing must follow its own encoding before another one overwrites it.
 * The functions that give a reason return a message for the user, and an empty string means there
 * is nothing against the code.
 */
#include "catalogue/AllCodes.h"
#include "platform/impresion/impresora.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A pattern written with 0 for a narrow element and 1 for a wide one, as widths.
QString anchos(const char *binario, QChar ancho)
{
    // With `ancho` '2', "000110100" becomes "111221211": a narrow element is one module wide and a
    // wide one two.
    QString r;
    for (const char *c = binario; *c; ++c)
        r += *c == '1' ? ancho : u'1';
    return r;
}

// `patron` alternates bar and space from a bar. Its odd length in both tables means that a symbol
// plus its gap has an even count of elements, so the next symbol starts on a bar again.
struct Simbolo {
    char caracter;
    const char *patron;
};

// Code 39: five bars and four spaces, three of them wide.
constexpr Simbolo kCode39[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"}, {'5', "100110000"},
    {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"}, {'A', "100001001"}, {'B', "001001001"},
    {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"}, {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"},
    {'I', "001001100"}, {'J', "000011100"}, {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"},
    {'O', "100010010"}, {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"}, {'Z', "011010000"},
    {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"},
    {'%', "000101010"}, {'*', "010010100"},
};

// Codabar: four bars and three spaces.
constexpr Simbolo kCodabar[] = {
    {'0', "0000011"}, {'1', "0000110"}, {'2', "0001001"}, {'3', "1100000"}, {'4', "0010010"}, {'5', "1000010"}, {'6', "0100001"},
    {'7', "0100100"}, {'8', "0110000"}, {'9', "1001000"}, {'-', "0001100"}, {'$', "0011000"}, {':', "1000101"}, {'/', "1010001"},
    {'.', "1010100"}, {'+', "0010101"}, {'A', "0011010"}, {'B', "0101001"}, {'C', "0001011"}, {'D', "0001110"},
};

// Interleaved 2 of 5: the five elements of each digit.
constexpr const char *kI2de5[] = {"00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};

// Code 128: the widths of values 0 to 106 (106 is the stop, seven elements).
constexpr const char *kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",  "231212",
    "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212", "223112",  "312131",
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123",  "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121",
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311",  "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412",  "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242", "121142", "121241",  "114212",
    "124112", "124211", "411212", "421112", "421211", "212141", "214121", "412121", "111143", "111341", "131141",  "114113",
    "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
// Code set B gives each printable ASCII character the value of its code less 32, the code of the
// space.
constexpr int kStartB = 104;
constexpr int kStop = 106;

template <std::size_t N> const char *buscar(const Simbolo (&tabla)[N], QChar c)
{
    // The comparison is exact: a lowercase letter is not found, so callers pass uppercase text.
    // Null means the character has no pattern.
    for (const Simbolo &s : tabla)
        if (c == QLatin1Char(s.caracter))
            return s.patron;
    return nullptr;
}

// Start, each character of the data in the table followed by a narrow gap, stop: Code 39 and Codabar
// alike. A start or stop character in the data would end the symbol there for a scanner: it is left out.
template <std::size_t N>
QString codificarEntre(const Simbolo (&tabla)[N], QChar inicio, QChar parada, const QString &datos, bool (*esInicioParada)(QChar))
{
    // `inicio` and `parada` must be in the table, since their patterns go to anchos without a null
    // check. Code 39 "A" gives 12 + 1 + 12 + 1 + 12 = 38 modules: three symbols and the two gaps
    // between them.
    QString r = anchos(buscar(tabla, inicio), u'2') + u'1';
    for (const QChar c : datos)
        if (const char *p = buscar(tabla, c); p && !esInicioParada(c))
            r += anchos(p, u'2') + u'1';
    // No gap after the stop: the pattern has to end on a bar.
    return r + anchos(buscar(tabla, parada), u'2');
}

bool asterisco(QChar c) { return c == u'*'; }
bool letraCodabar(QChar c) { return c == u'A' || c == u'B' || c == u'C' || c == u'D'; }

bool soloDigitos(const QString &t)
{
    // An empty text passes, as no character in it fails.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
}

void CodificarCode39(const QString &texto) { PatronBarras = codificarEntre(kCode39, u'*', u'*', texto, asterisco); }

void CodificarCodabar(const QString &texto)
{
    // An A to D typed at either end is taken as the start or stop character, and a missing one
    // defaults to A: "B123" starts with B and stops with A. Only uppercase letters count here,
    // which preparar sees to.
    QString datos = texto;
    QChar inicio = u'A', parada = u'A';
    if (!datos.isEmpty() && letraCodabar(datos.front())) {
        inicio = datos.front();
        datos.remove(0, 1);
    }
    // The start letter is already removed, so a lone "B" is used once, as the start, and is not
    // read again as the stop.
    if (!datos.isEmpty() && letraCodabar(datos.back())) {
        parada = datos.back();
        datos.chop(1);
    }
    PatronBarras = codificarEntre(kCodabar, inicio, parada, datos, letraCodabar);
}

void CodificarCode128(const QString &texto)
{
    // The check value is the start's value plus each character's value times its position from 1,
    // modulo 103. For "AB" that is 104 + 33 × 1 + 34 × 2 = 205, and 205 mod 103 = 102.
    PatronBarras = QString::fromLatin1(kCode128[kStartB]);
    int suma = kStartB;
    int posicion = 0;
    for (const QChar c : texto) {
        if (c < u' ' || c > u'~')
            continue; // no value in code set B: left out, and not counted
        const int valor = c.unicode() - u' ';
        PatronBarras += QString::fromLatin1(kCode128[valor]);
        // The position advances only here, for characters that are encoded, so the weights match
        // the symbols a scanner sees.
        suma += valor * ++posicion;
    }
    // The start, data and check symbols have six elements each, so every one begins on a bar. The
    // seventh element of the stop closes the symbol with a bar.
    PatronBarras += QString::fromLatin1(kCode128[suma % 103]) + QString::fromLatin1(kCode128[kStop]);
}

void CodificarI2de5(const QString &texto)
{
    // Cleared first so that a refused text leaves an empty pattern, which codificar reads as
    // failure, and not the pattern of an earlier code.
    PatronBarras.clear();
    if (texto.size() % 2 != 0 || !soloDigitos(texto))
        return;
    // The start is four narrow elements. Digits then go in pairs, the first in the bars and the
    // second in the spaces between them, with wide elements three modules wide: "12" gives
    // "3113111133".
    QString r = QStringLiteral("1111");
    for (int i = 0; i < texto.size(); i += 2) {
        const char *barras = kI2de5[texto[i].unicode() - u'0'];
        const char *espacios = kI2de5[texto[i + 1].unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            r += barras[k] == '1' ? u'3' : u'1';
            r += espacios[k] == '1' ? u'3' : u'1';
        }
    }
    PatronBarras = r + QStringLiteral("311");
}

void SuperficiePintor::barra(double x, double y, double ancho, double alto)
{
    m_pintor.fillRect(QRectF(x, y, ancho, alto), Qt::black);
}

void SuperficiePintor::texto(double x, double y, double tamano, const QString &t)
{
    // ImagenCodigoBarras measures this same font to reserve the height of the text, so the two
    // must change together.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(tamano);
    m_pintor.setFont(f);
    m_pintor.setPen(Qt::black);
    // the position names the top of the text
    m_pintor.drawText(QPointF(x, y + QFontMetricsF(f).ascent()), t);
}

void SuperficieImpresora::barra(double x, double y, double ancho, double alto) { m_impresora.rectangulo(x, y, ancho, alto); }

void SuperficieImpresora::texto(double x, double y, double tamano, const QString &t)
{
    m_impresora.fijarTamanoFuente(tamano);
    m_impresora.fijarX(x);
    m_impresora.fijarY(y);
    m_impresora.imprimir(t);
}

namespace {
constexpr double kTamanoTexto = 16;

// The asterisk is in the table only as start and stop, so it is refused as data here. Otherwise
// codificarEntre would drop it and the bars would not match the text under them.
bool enTabla39(QChar c) { return !asterisco(c) && buscar(kCode39, c); }
// The same range that CodificarCode128 encodes: a text that passes here loses no character there.
bool enSetB(QChar c) { return c >= u' ' && c <= u'~'; }
bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// The text as the symbology takes it. An odd count of digits gets a leading zero, which keeps the
// number a scanner reads the number typed.
QString preparar(const QString &simbologia, const QString &texto)
{
    if (simbologia == u"39" || simbologia == u"Codabar")
        return texto.toUpper();
    if (simbologia == u"2/5" && texto.size() % 2 != 0)
        return u'0' + texto;
    return texto;
}

// The prepared text, encoded into PatronBarras; false when it cannot be encoded.
bool codificar(const QString &simbologia, QString &texto)
{
    // On a refusal the pattern is empty and `texto` is as the caller gave it. On success `texto`
    // holds the prepared form, which is the one to write under the bars.
    PatronBarras.clear();
    if (!NoAdmitidos(simbologia, texto).isEmpty())
        return false;
    texto = preparar(simbologia, texto);
    if (simbologia == u"39")
        CodificarCode39(texto);
    else if (simbologia == u"128")
        CodificarCode128(texto);
    else if (simbologia == u"2/5")
        CodificarI2de5(texto);
    else if (simbologia == u"Codabar")
        CodificarCodabar(texto);
    return !PatronBarras.isEmpty();
}

int modulosDe(const QString &patron)
{
    // The total width of the symbol in modules, bars and spaces together: "111221211" is 12.
    int n = 0;
    for (const QChar c : patron)
        n += c.digitValue();
    return n;
}

void dibujar(SuperficieBarras &superficie, const QString &texto, double modulo, double alto, double izquierda, double arriba,
             double tamanoTexto = kTamanoTexto)
{
    // Edges are counted in whole modules, never accumulated from scaled widths, so no element drifts
    // wider or narrower than its neighbours.
    int modulos = 0;
    for (int i = 0; i < PatronBarras.size(); ++i) {
        const int ancho = PatronBarras[i].digitValue();
        if (i % 2 == 0) // odd positions counted from 1 are bars
            superficie.barra(izquierda + double(modulos) * modulo, arriba, double(ancho) * modulo, alto);
        modulos += ancho;
    }
    // The text starts below the bars with a gap of a fifth of `arriba`: with 500 and a height of
    // 1500 the bars end at 2000 and the text starts at 2100.
    superficie.texto(izquierda, arriba * 1.2 + alto, tamanoTexto, texto);
}

QString nombreSimbologia(const QString &simbologia)
{
    if (simbologia == u"39")
        return QStringLiteral("Code 39");
    if (simbologia == u"128")
        return QStringLiteral("Code 128");
    if (simbologia == u"2/5")
        return QStringLiteral("Interleaved 2 of 5");
    return simbologia;
}

QString nombrarCaracteres(const QString &caracteres)
{
    // The space is named in words because it would be hard to see between quotes.
    QStringList r;
    for (const QChar c : caracteres)
        r << (c == u' ' ? QStringLiteral("el espacio") : u'"' + QString(c) + u'"');
    return r.join(QStringLiteral(", "));
}
}

QString NoAdmitidos(const QString &simbologia, const QString &texto)
{
    // The refused characters, each once, as typed and in order of appearance. An unknown symbology
    // admits none, so the whole text is refused.
    QString r;
    const auto anotar = [&r](QChar c) {
        if (!r.contains(c))
            r += c;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        const QChar mayuscula = c.toUpper();
        bool admitido = false;
        if (simbologia == u"39")
            admitido = mayuscula.unicode() < 128 && enTabla39(mayuscula);
        else if (simbologia == u"128")
            admitido = enSetB(c);
        else if (simbologia == u"2/5")
            admitido = digito(c);
        else if (simbologia == u"Codabar")
            // A to D start and stop the symbol: inside the code a scanner would stop reading there
            admitido = mayuscula.unicode() < 128 && buscar(kCodabar, mayuscula)
                && (!letraCodabar(mayuscula) || i == 0 || i == texto.size() - 1);
        if (!admitido)
            anotar(c);
    }
    return r;
}

QString MotivoNoDibujable(const QString &simbologia, const QString &texto)
{
    const QString fuera = NoAdmitidos(simbologia, texto);
    if (fuera.isEmpty())
        return {};
    // When every refused character is an A to D, as in "1A2", the fault is its place and not the
    // character, so the message says where it may go.
    if (simbologia == u"Codabar") {
        bool soloLetrasDentro = true;
        for (const QChar c : fuera)
            soloLetrasDentro = soloLetrasDentro && letraCodabar(c.toUpper());
        if (soloLetrasDentro)
            return QStringLiteral("El código %1 no se puede dibujar en Codabar: %2 solo pueden ir al principio o al final.")
                .arg(texto, nombrarCaracteres(fuera));
    }
    // Both values go in through one call to arg, which replaces them in a single pass. Chained
    // calls would take a "%2" inside the code, where % can be a valid character, for a
    // placeholder.
    return QStringLiteral("El código %1 no se puede dibujar en %2, que no admite %3.")
        .arg(texto, nombreSimbologia(simbologia), nombrarCaracteres(fuera));
}

void PintarCodigoBarras(const QString &simbologia, QString &texto, SuperficieBarras &superficie, qint16 modulo, double alto,
                        double izquierda, double arriba)
{
    if (codificar(simbologia, texto))
        dibujar(superficie, texto, modulo, alto, izquierda, arriba);
}

int ModuloEnPuntos(double ppp, int modulos, double anchoPulgadas)
{
    constexpr double kMmPorPulgada = 25.4;
    // a hair below the size still counts as it: 0.25 mm is 1.998 dots at 203 dpi
    const int minimo = std::max(1, int(std::ceil(ppp * 0.25 / kMmPorPulgada - 0.05)));
    // Tries 0.33 mm first and goes down to 0.25 mm, in whole dots. At 203 dpi that is 3 dots, then
    // 2: on 2 inches (406 dots) 150 modules need 450 at 3 and fit with 300 at 2, while 210 modules
    // need 420 even at 2 and get 0.
    const int preferido = std::max(minimo, int(std::lround(ppp * 0.33 / kMmPorPulgada)));
    const double puntos = anchoPulgadas * ppp;
    for (int m = preferido; m >= minimo; --m)
        if (modulos * m <= puntos)
            return m;
    return 0;
}

QString MotivoSinCodigo(const QString &codigo)
{
    // NoAdmitidos finds nothing to refuse in an empty code, and Code 39 and Code 128 admit spaces,
    // so a blank code has to be stopped here.
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("Falta el Código del Producto: no se hace una etiqueta sin código.");
    return {};
}

QString MotivoSinEtiqueta(const QString &simbologia, const QString &codigo)
{
    if (const QString motivo = MotivoSinCodigo(codigo); !motivo.isEmpty())
        return motivo;
    return MotivoNoDibujable(simbologia, codigo);
}

QString ImprimirEtiqueta(impresion::Impresora &impresora, const QString &simbologia, const QString &codigo)
{
    constexpr double kIzquierda = 1000, kArriba = 500, kAlto = 1500;
    if (const QString motivo = MotivoSinEtiqueta(simbologia, codigo); !motivo.isEmpty())
        return motivo;
    QString preparado = codigo;
    if (!codificar(simbologia, preparado))
        return MotivoNoDibujable(simbologia, codigo);
    // The size of one printer dot in twips, the unit of the positions here: about 7.09 at 203 dpi.
    const double punto = impresion::kTwipsPorPulgada / impresora.resolucion();
    // The left margin is kept on the right as well, leaving blank space on both sides of the bars.
    const double caja = impresora.anchoPagina() - 2 * kIzquierda;
    const int modulos = modulosDe(PatronBarras);
    const int puntos = ModuloEnPuntos(impresora.resolucion(), modulos, caja / impresion::kTwipsPorPulgada);
    // Decided before anything is drawn, so a code that does not fit leaves no partial label.
    if (puntos == 0)
        return QStringLiteral("El código %1 no cabe en la etiqueta en %2: use un código más corto o una etiqueta más ancha.")
            .arg(codigo, nombreSimbologia(simbologia));
    // every edge on a dot of the printer, counted from the page's edges
    const auto enPuntos = [punto](double twips) { return std::round(twips / punto) * punto; };
    const double modulo = puntos * punto;
    // the text under the bars no wider than they are
    impresora.fijarTamanoFuente(kTamanoTexto);
    // Measured at kTamanoTexto, the size the scaling below starts from: a text 3000 wide over bars
    // of 2000 goes from 16 to about 10.7 points, and never below 6.
    const double anchoTexto = impresora.anchoTexto(preparado);
    const double tamano =
        anchoTexto > modulos * modulo ? std::max(6.0, kTamanoTexto * modulos * modulo / anchoTexto) : kTamanoTexto;
    SuperficieImpresora superficie(impresora);
    dibujar(superficie, preparado, modulo, enPuntos(kAlto), enPuntos(kIzquierda), enPuntos(kArriba), tamano);
    impresora.terminarDocumento();
    return {};
}

QImage ImagenCodigoBarras(const QString &simbologia, const QString &texto, int modulo)
{
    QString preparado = texto;
    // A null image tells the caller that the module is below one pixel or the text cannot be
    // encoded.
    if (modulo < 1 || !codificar(simbologia, preparado))
        return {};
    // At least ten modules stay blank on each side, so a scanner can tell where the symbol begins
    // and ends.
    const int margen = std::max(20, 10 * modulo);
    const int alto = 30 * modulo;
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(kTamanoTexto);
    const int altoTexto = int(std::ceil(QFontMetricsF(letra).height()));
    // The height follows dibujar's layout: the text's top at 1.2 margins plus the bars, then the
    // text and half a margin. With a module of 2 that is 24 + 60 + the text's height + 10.
    QImage imagen(2 * margen + modulosDe(PatronBarras) * modulo, int(margen * 1.2) + alto + altoTexto + margen / 2,
                  QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    SuperficiePintor superficie(pintor);
    dibujar(superficie, preparado, modulo, alto, margen, margen);
    return imagen;
}
