#pragma once

#include <functional>

class AppDelegate;

// The application's start, as main() runs it: the command line, the data folder, the log,
// the settings and the stand-in services, then the delegate's launch and the event loop.
// launched, when given, sees the delegate right after its launch screen has been set up
// (the start-up benchmark hooks its first frame there).
int appMain(int argc, char *argv[], const std::function<void(AppDelegate &)> &launched = {});
