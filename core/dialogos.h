#pragma once

#ifdef TARVQUEN_REGLAS
#error "core/dialogos.h asks and tells the user: a rule library returns what it found and lets its caller ask."
#endif

#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// Every message box and input box of the program goes through here, so tests can answer them.
namespace dialogos {

enum class Icono { Ninguno, Informacion, Advertencia, Error, Pregunta };

// A message with an OK button. An empty title is the application title.
void mensaje(const QString &texto, const QString &titulo = {}, Icono icono = Icono::Ninguno);
// A Yes/No question; true for Yes. With noPorDefecto, Enter answers No.
bool pregunta(const QString &texto, const QString &titulo = {}, Icono icono = Icono::Pregunta, bool noPorDefecto = false);
// An input box; returns the text typed, or an empty text on Cancel (cancelado tells them apart).
QString entrada(const QString &texto, const QString &titulo = {}, const QString &defecto = {}, bool *cancelado = nullptr,
                bool oculto = false);

QString tituloAplicacion();
// How many error messages have been shown so far: a step that fails after another already told the
// user something went wrong can tell whether its own box would be a second one.
quint64 erroresMostrados();

// A long job at work: while the object lives the cursor is busy and a window names the step under way,
// so a frozen-looking screen is never mistaken for a hung program. Nothing here can be cancelled.
class Progreso
{
public:
    Progreso(const QString &titulo, int pasos);
    ~Progreso();
    Progreso(const Progreso &) = delete;
    Progreso &operator=(const Progreso &) = delete;
    // Names the next step and shows it at once.
    void paso(const QString &texto);

private:
    std::unique_ptr<QProgressDialog> m_dialogo;
    int m_hechos = 0;
};

// What the program shows in place of Qt's boxes; tests install a scripted double.
struct Llamada {
    enum Tipo { Mensaje, Pregunta, Entrada } tipo;
    QString texto;
    QString titulo; // as shown (the application title when none was given)
    Icono icono;
    bool noPorDefecto = false; // questions: No is the default button
    // The step asked to show a database server's own words, which the box shows translated instead
    // (core/frontera.h): a fault of the step, which tests fail on.
    bool palabrasDelServidor = false;
};
class Proveedor
{
public:
    virtual ~Proveedor() = default;
    virtual void mensaje(const Llamada &l) = 0;
    virtual bool pregunta(const Llamada &l) = 0;
    virtual QString entrada(const Llamada &l, const QString &defecto, bool *cancelado, bool oculto) = 0;
    // Told of each step a Progreso shows (its window and the busy cursor are up meanwhile).
    virtual void progreso(const QString &) {}
};
void instalar(Proveedor *p); // nullptr restores Qt's boxes
}
