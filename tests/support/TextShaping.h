#pragma once

// How many runs of text Qt has shaped in this process (each run it hands to HarfBuzz: a
// label's text, a measured string). Shaping is what laying out a text costs, so a test bounds
// the texts a screen lays out with it, whatever the machine's speed. Counted by the test
// program's own hb_shape_full, which hands each call on to HarfBuzz; the program exports it
// (see CMakeLists.txt here), so Qt's calls reach it.
#include <QtGlobal>

namespace vqtest {
qint64 textsShaped();
} // namespace vqtest
