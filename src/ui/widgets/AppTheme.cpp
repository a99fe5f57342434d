#include "AppTheme.h"

#include "VXAppFont.h"

#include <QColor>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace velantro {

void applyTheme(QWidget& window)
{
    const QColor background = QColor::fromRgba(0xFF050505);
    const QColor text = QColor::fromRgba(0xFFCCCCCC);
    QPalette palette = window.palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    for (auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Highlight, QColor::fromRgba(0xFFF4B755));
    palette.setColor(QPalette::HighlightedText, background);
    // Tooltips: a dark card with a light edge, not the system's yellow box.
    palette.setColor(QPalette::ToolTipBase, QColor::fromRgba(0xFF1D1E1F));
    palette.setColor(QPalette::ToolTipText, text);
    window.setPalette(palette);
    QPalette tip = QToolTip::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        tip.setColor(group, QPalette::ToolTipBase, QColor::fromRgba(0xFF1D1E1F));
        tip.setColor(group, QPalette::ToolTipText, text);
    }
    QToolTip::setPalette(tip);
    QToolTip::setFont(vxFont(13));
    window.setAutoFillBackground(true);
    window.setFont(vxFont(14));
    // Buttons draw no focus rectangle of their own (it came in the base
    // style's blue on a press): the window's focus mark shows the Tab focus.
    // The sheet keeps the palette from its widgets, so selected text takes
    // the theme's amber from it too.
    window.setStyleSheet(QStringLiteral("QMenu { background-color: #1D1E1F; color: #CCCCCC; }"
                                        "QAbstractButton { outline: none; }"
                                        "QLineEdit { selection-background-color: #F4B755;"
                                        " selection-color: #050505; }"));
}

} // namespace velantro
