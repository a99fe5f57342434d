#pragma once

#include "core/controllers/Effect.h"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>

namespace velantro {

class EffectController;
class VXRoute;
class WindowContext;

// One entry of the chain's menus: an optional 20 x 20 icon and a label in one
// colour; a click runs the action.
class ChainMenuRow : public QWidget {
    Q_OBJECT
public:
    ChainMenuRow(WindowContext& context, const QString& icon, const QString& label, QRgb colour,
                 int height, std::function<void()> action, QWidget* parent = nullptr);
    QString label() const { return m_label; }
    QRgb colour() const { return m_colour; }
    void trigger();
    void setAction(std::function<void()> action) { m_action = std::move(action); }
    // A row that opens a submenu ends in an arrow.
    void setOpensSubmenu(bool opens)
    {
        m_opensSubmenu = opens;
        update();
    }
    bool opensSubmenu() const { return m_opensSubmenu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_icon; // its picture's asset path; empty: none
    QString m_label;
    QRgb m_colour;
    int m_fontSize;
    std::function<void()> m_action;
    bool m_hovered = false;
    bool m_opensSubmenu = false;
};

inline constexpr QRgb kMenuTextColour = 0xFFCCCCCC;
inline constexpr QRgb kMenuGreyColour = 0xFF5F6064;
inline constexpr QRgb kMenuDeleteColour = 0xFFF0444B;

// The item menu: Copy, Paste (over this entry; grey and inert while nothing
// is copied), Delete in red. `pointer` in window coordinates.
VXRoute* showEffectItemMenu(WindowContext& context, EffectController& controller,
                            const Effect& effect, QPointF pointer);

// The menu of an empty half of the chain: Add (a submenu of the 16
// categories) and Paste; the left half inserts at the front, the right half
// appends.
VXRoute* showChainHalfMenu(WindowContext& context, EffectController& controller, bool rightHalf,
                           QPointF pointer);

} // namespace velantro
