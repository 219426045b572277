#pragma once

// The payment set-up (modes, denominations) is kept by the levels that see its menu. The menu is
// hidden from a "Vendedor", but the check belongs where the rows are written: a window left open when
// another user logged in, or opened by name, must not let the level change them.
namespace acceso {
// True when the session's level may change the payment set-up; otherwise says so and returns false.
bool puedeConfigurarPagos();
}
