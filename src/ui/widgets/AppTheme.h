#pragma once

class QWidget;

namespace velantro {

// The palette, font and style sheet of every window of the program.
void applyTheme(QWidget& window);

} // namespace velantro
