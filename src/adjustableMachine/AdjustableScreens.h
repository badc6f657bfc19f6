#pragma once

// Registers the special-price leg screens with VQScreenRoutes: the leg list (home page and
// experience list) and the leg detail (the home page's ticker).
void registerAdjustableScreens();
