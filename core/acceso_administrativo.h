#pragma once

// The level "Vendedor" does not see the administration menu. Its windows check the level again when
// they open, so a window opened by name, or left open when another user logged in, is refused as well.
// True when the session's level may open them; otherwise says so and returns false.
bool PermitirAdministrativo();
