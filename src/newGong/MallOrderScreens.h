#pragma once

// Registers the mall's order screens with VQScreenRoutes: the buy-now and Tavon-line
// confirmations (opened with the product page's record) and the cart's checkout.
void registerMallOrderScreens();
