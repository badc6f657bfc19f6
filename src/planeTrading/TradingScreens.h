#pragma once

// Registers the aircraft-trading screens with VQScreenRoutes (the home page's "可售飞机") and
// the compact aircraft card as the product header of aircraft-deal enquiries and orders.
void registerTradingScreens();
