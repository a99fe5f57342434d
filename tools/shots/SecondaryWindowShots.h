#pragma once

#include <QString>

// Saves the global settings window (every row shown, scrolled to each end
// when it scrolls) and the about window in English, Chinese and Japanese.
bool saveSecondaryWindowShots(const QString& dir);
