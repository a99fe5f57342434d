#pragma once

#include "core/preset_batch/VXModelUploadCenter.h"

#include <QList>
#include <QRgb>
#include <QWidget>

#include <functional>

class QToolButton;

namespace velantro {

class PresetListActions;
class VXRoute;
class WindowContext;

// Manage mode's row of six icon buttons under the preset list, acting on the
// marked rows; a button that cannot act now is grey and does nothing.
class PresetManageToolbar : public QWidget {
    Q_OBJECT
public:
    PresetManageToolbar(WindowContext& context, PresetListActions& actions,
                        std::function<QList<int>()> marked, QWidget* parent = nullptr);

    // Grey or not after the marks or the copied row changed.
    void refresh();
    void retranslate();
    QToolButton* button(PsOperate operation) const;
    QToolButton* renameButton() const { return m_rename; }

private:
    struct Entry {
        QToolButton* button;
        PsOperate operation; // rename has none of its own: copy's rule (one row)
        QString tooltip;
        QString icon;
        bool red;
    };
    QToolButton* add(const QString& name, const QString& tooltip, const QString& icon,
                     PsOperate rule, bool red, std::function<void()> action);

    WindowContext& m_context;
    PresetListActions& m_actions;
    std::function<QList<int>()> m_marked;
    QList<Entry> m_entries;
    QToolButton* m_rename = nullptr;
};

// A line of a context menu: a 20 x 20 icon tinted like the text, then the
// text. Pressing an available entry closes `menu` first, then calls `action`;
// an unavailable one is grey and does nothing.
QWidget* presetMenuEntry(WindowContext& context, VXRoute& menu, const QString& textKey,
                         const QString& icon, std::function<void()> action, bool available = true,
                         QRgb textColour = 0xFFCCCCCC);

} // namespace velantro
