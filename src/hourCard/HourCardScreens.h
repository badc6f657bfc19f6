#pragma once

// Registers the hour-card screens: the hour-card list by name and the hour card as the product
// header of its enquiry and order detail. The application calls it at start-up, tests too.
void registerHourCardScreens();
