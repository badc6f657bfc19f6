#pragma once

// Registers the charter screens with VQScreenRoutes (the home page's charter button).
void registerCharterScreens();
