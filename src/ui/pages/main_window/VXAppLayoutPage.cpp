#include "VXAppLayoutPage.h"

#include "common/style/VXFonts.h"
#include "widgets/VXAppFont.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velantro {

VXAppLayoutPage::VXAppLayoutPage(WindowContext& context, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VXAppLayoutPage"));
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Velantro Studio"), this);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(vxFont(VXFonts::instance(context).size26()));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(0xFF666666));
    title->setPalette(palette);
    column->addWidget(title);
}

} // namespace velantro
