#pragma once

// Registers the shop, experience and payment screens with VQScreenRoutes: the home page's
// "万人体验" and "Lumora" entries, the payment screen, and the experience order details that
// the order list opens by kind.
void registerNewGongScreens();
