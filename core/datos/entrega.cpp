/*
 * Keeps one mutex for the whole process, built on first use.
 */
#include "core/datos/entrega.h"

namespace entrega {
std::mutex &cerrojo()
{
    static std::mutex c;
    return c;
}
} // namespace entrega
