#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace velantro {

// The model editor's entries that lead to the user IR and clone transfer
// windows, installed by the transfer windows' side as a window service
// (context.service<VXModelEditEntries>()). Unset entries show nothing.
struct VXModelEditEntries {
    // The import button at the top of the edit view for module id 6 (IR) or
    // 11 (CLONE); the editor owns what it returns.
    std::function<QWidget*(int moduleId, QWidget* parent)> importButton;
    // A secondary click on row `row` (the user clone slot) of the CLONE model
    // list, at `globalPos`.
    std::function<void(int row, QPoint globalPos)> cloneRowMenu;
};

} // namespace velantro
