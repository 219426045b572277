#pragma once

// Who may do what in the sales queries and reports. Each handler asks again where the work is done:
// a hidden button is no lock.
namespace niveles {

// "Vendedor", exactly: no shift query, no production or sales-purchases-expenses runs, no summaries.
bool esVendedor();
// "Vendedor" and "Vendedor II": payment listings of their own payments only.
bool soloPropios();
// Tells the user when a level may not do it; returns `permitido`.
bool permitir(bool permitido);

}
