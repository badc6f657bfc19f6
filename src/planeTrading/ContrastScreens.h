#pragma once

// Registers the comparison screens of the aircraft for sale with VQScreenRoutes.
void registerContrastScreens();
