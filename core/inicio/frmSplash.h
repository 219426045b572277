#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;

// The first window of every run: the product's picture and a progress bar for four seconds, then
// the login window. A key or a click takes the user there at once.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *padre = nullptr);

    QFrame *Frame1;
    QLabel *Image2;
    QLabel *Label_version;
    QProgressBar *ProgressBar1;
    QTimer *Timer1; // every second: one step of the progress bar
    QTimer *Timer2; // once, after four seconds: on to the login

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *e) override;

private:
    void irAlIngreso();

    int m_pasos = 0;
    bool m_terminado = false;
};
