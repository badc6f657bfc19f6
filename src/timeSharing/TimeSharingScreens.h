#pragma once

// Registers the time-sharing screens: the list by name and the time-sharing card as the
// product header of its enquiry and order detail. The application calls it at start-up, tests too.
void registerTimeSharingScreens();
