#include "PresetAssignmentTab.h"

#include "core/common/l10n/VXLocalizations.h"
#include "ui/widgets/VXAppFont.h"

#include <QLabel>

namespace velantro {

PresetAssignmentTab::PresetAssignmentTab(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
}

namespace assignment_ui {

QLabel* label(QWidget* parent, QColor colour, int pixelSize)
{
    auto* l = new QLabel(parent);
    // Plain text keeps names with characters such as "<" from being read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(vxFont(pixelSize));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

QWidget* line(QWidget* parent, bool vertical)
{
    auto* l = new QWidget(parent);
    if (vertical)
        l->setFixedWidth(1);
    else
        l->setFixedHeight(1);
    QPalette palette = l->palette();
    palette.setColor(QPalette::Window, QColor(0xFF3A3B3D));
    l->setPalette(palette);
    // A plain QWidget does not paint its palette's window colour by itself; without this the line
    // would be invisible.
    l->setAutoFillBackground(true);
    return l;
}

QString tr(WindowContext& context, const QString& key)
{
    return vxTr(context, key);
}

} // namespace assignment_ui

} // namespace velantro
