#pragma once
// The two products put together: which subsystems each product holds, by calling their
// registration functions (screens by name, menu handlers, hooks, resets). Each registration
// runs once now and again after every reset of the process state. The shell itself knows no
// product screen; it reaches them by name through what is registered here.

#include "shell/Product.h"

namespace Samenstelling {

// The bookkeeping product: shell, administrations, bookings (home screen), ...
void Boekhouding();
// The service-planning product: shell and the service subsystem.
void Service();
void Voor(Product product);

} // namespace Samenstelling
