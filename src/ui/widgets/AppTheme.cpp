#include "AppTheme.h"

#include "VXAppFont.h"

#include <QColor>
#include <QPalette>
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
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFont(vxFont(14));
    window.setStyleSheet(QStringLiteral("QMenu { background-color: #1D1E1F; color: #CCCCCC; }"));
}

} // namespace velantro
