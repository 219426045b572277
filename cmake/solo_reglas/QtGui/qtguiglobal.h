// Every Qt Gui header (and so every Qt Widgets and Qt Print Support header) begins here. The rule
// libraries find this one first (their include path starts with this folder), so a rule source that
// reaches for the window system stops the build.
#ifdef TARVQUEN_REGLAS
#error "A rule library (core_reglas, documentos_reglas) links Qt Core and Qt Sql only: no Qt Gui header."
#else
#include_next <QtGui/qtguiglobal.h>
#endif
