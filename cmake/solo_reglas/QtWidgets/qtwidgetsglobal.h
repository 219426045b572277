// Every Qt Widgets header begins here. The rule libraries find this one first (their include path
// starts with this folder), so a widget included from a rule source stops the build.
#ifdef TARVQUEN_REGLAS
#error "A rule library (core_reglas, documentos_reglas) includes no widget: move the code that shows it above the rules."
#else
#include_next <QtWidgets/qtwidgetsglobal.h>
#endif
