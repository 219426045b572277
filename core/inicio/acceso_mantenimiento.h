#pragma once

#include <QString>

// What the maintenance login needs of the maintenance window, which a later area provides.
//
// The window opens covered: until the built-in administrator's login uncovers it, its parameters page
// and its catalogue-exchange page are hidden and their work is refused. A user account's login covers
// it (again) and names the account's level, which decides whether the invoicing page may change the
// counters and delete documents; the administrator's login uncovers only a window it has just opened,
// so a covered window stays covered until it is closed.
class AccesoMantenimiento
{
public:
    virtual ~AccesoMantenimiento() = default;
    virtual void cubrir(const QString &nivelUsuario) = 0;
    virtual void descubrir() = 0;
    virtual bool cubierta() const = 0;
};
