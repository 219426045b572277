#pragma once

class QWidget;

// The registers of this area are fixed-size child windows with no minimise or maximise box, centred
// when they first show. Call from the window's first showEvent.
void fijarVentanaCentrada(QWidget *ventana);
