#include "VXAppBar.h"

#include "ui/pages/main_window/drum/VXDrumWidget.h"
#include "ui/widgets/VXMenuButton.h"
#include "ui/widgets/VXPicture.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>

namespace velantro {

namespace {

const QString kLogo = QStringLiteral("assets/image/logo.png");

} // namespace

// Scales up as well as down: 300 x 60 in a 220 x 40 box gives 200 x 40, and 110 x 20 gives 220 x
// 40.
QSize fittedPictureSize(const QSize& imageSize, const QSize& box)
{
    if (imageSize.isEmpty())
        return box;
    return imageSize.scaled(box, Qt::KeepAspectRatio);
}

VXAppBar::VXAppBar(WindowContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("VXAppBar"));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(5);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    // The pictures are rendered at twice their nominal size.
    const QSize rendered = QImageReader(QStringLiteral(":/") + kLogo).size();
    const QSize size = fittedPictureSize(rendered / 2, kLogoBox);
    logo->setFixedSize(size);
    vxShowPicture(logo, kLogo, size);
    m_logo = logo;
    row->addWidget(logo, 0, Qt::AlignVCenter);

    row->addStretch(1);
    m_drumPanel = createDrumPanel();
    row->addWidget(m_drumPanel, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    m_menuButton = new VXMenuButton(m_context, this);
    row->addWidget(m_menuButton, 0, Qt::AlignVCenter);
    row->addSpacing(10);
}

QWidget* VXAppBar::createDrumPanel()
{
    return new VXDrumWidget(m_context, this);
}

} // namespace velantro
