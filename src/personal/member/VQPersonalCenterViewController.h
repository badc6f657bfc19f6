#pragma once

#include "VQPersonalViewController.h"

// The member centre under the name the home page knows it by.
using VQPersonalCenterViewController = VQPersonalViewController;
