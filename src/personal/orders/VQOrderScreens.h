#pragma once

// Registers the order screens: the order list by name, the detail screens by order kind and
// the evaluation, drawing share and card share screens with the toolkit. The application calls it at start-up, tests too.
void registerOrderScreens();
