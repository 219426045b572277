#pragma once

class QDateEdit;
class QWidget;

// A date picker as the windows show dates: dd/MM/yyyy with a calendar to pick from.
QDateEdit *selectorFecha(QWidget *padre, const char *nombre);
