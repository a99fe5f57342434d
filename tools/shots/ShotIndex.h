#pragma once

#include <QString>

// Looks at every `<name>_<language>.png` in `dir` and writes `dir`/index.html
// (one section per screen, the languages side by side, in the order the shots
// were taken) and `dir`/sheets/<screen>[-<page>].png, contact sheets of the
// same rows for an image viewer. A screen is the name's first word (before
// '_'). Gives false when a file could not be written.
bool writeShotIndex(const QString& dir);
