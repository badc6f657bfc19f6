#pragma once

// Registers the aircraft-management enquiry by name. The application calls it at start-up, tests too.
void registerHostingScreens();
