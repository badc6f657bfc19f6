#pragma once

// Registers the aircraft-trading screens with VQScreenRoutes (the home page's "可售飞机", the
// comparison list behind "对比", the early comparison screen that only tests open) and the
// compact aircraft card as the product header of aircraft-deal enquiries and orders.
void registerTradingScreens();
