#pragma once

// Every window of the program by name: core's and each area's. The program and the tests, which link
// every area, call it once before the first window opens; nothing below app/ names the areas.
void registrarTodasLasVentanas();
