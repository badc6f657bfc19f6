#pragma once

// Registers the screens of every product and order library with VQScreenRoutes, so the home
// page, the member centre and the after-order panel can open them.
void registerAllScreens();
