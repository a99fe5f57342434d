#pragma once

#include <QWidget>

namespace velantro {

class WindowContext;

// The main window's page once the pedal's data is loaded. For now a plain
// page that names the program; the preset list, effect chain and editor go
// here.
class VXAppLayoutPage : public QWidget {
    Q_OBJECT
public:
    explicit VXAppLayoutPage(WindowContext& context, QWidget* parent = nullptr);
};

} // namespace velantro
