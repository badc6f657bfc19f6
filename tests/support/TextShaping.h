#pragma once

// How many runs of text Qt has shaped in this process (each run it hands to HarfBuzz: a
// label's text, a measured string). Shaping is what laying out a text costs, so a test bounds
// the texts a screen lays out with it, whatever the machine's speed. Counted by the test
// program's own hb_shape_full, which hands each call on to HarfBuzz; the program exports it
// (see CMakeLists.txt here), so Qt's calls reach it.
#include <QtGlobal>

// How many characters Qt has looked up in a font (FreeType's FT_Get_Char_Index, counted the same
// way): shaping a text looks up each of its characters, and so does measuring one character
// without shaping, so this counts the work per character that the texts shaped do not show.
// Qt keeps the lookups of the first 512 code points, which are counted once.
namespace vqtest {
qint64 textsShaped();
qint64 charactersLookedUp();
} // namespace vqtest
