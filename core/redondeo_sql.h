#pragma once

// SQL text of an amount rounded to cents as Centimos() (core/numeros.h) rounds it: half away from zero.
// ROUND() on a DOUBLE rounds a half to the even neighbour on the server (ROUND(0.125e0, 2) is 0.12, the
// program shows 0,13), so an amount the server sums or multiplies is made DECIMAL before it is rounded,
// and what a report stages, shows and prints agrees to the cent with what the program computes.
// A macro so that it joins the literals of a statement:
//   QStringLiteral("SELECT " TQ_SQL_CENTIMOS("SUM(monto)") " AS total FROM pagos")
#define TQ_SQL_CENTIMOS(expresion) "ROUND(CAST(" expresion " AS DECIMAL(40,12)), 2)"
