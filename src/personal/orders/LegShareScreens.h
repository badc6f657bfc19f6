#pragma once

// Registers the share screens (drawing, leg card) with the toolkit's share pushes and the
// special-price leg order detail with VQScreenRoutes (order kind 2).
void registerLegShareScreens();
