#pragma once

// Registers the layouts of the purchases book, the sales book and the purchase receipt.
void registrarInformesPurchases();
