#include "FirmwareScreen.h"

#include "ScreenParts.h"
#include "core/common/Guard.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "ui/widgets/VXAppFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velantro {

FirmwareScreen::FirmwareScreen(WindowContext& context, std::function<void()> onUpdate,
                               QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("firmwarePage"));
    VXFonts& fonts = VXFonts::instance(context);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->addStretch(6);
    column->addWidget(screen::pictureLabel(screen::kConnectedImage, 240, this));
    column->addStretch(3);

    QLabel* connected = screen::textLabel(vxTr(context, QStringLiteral("Device Connected")),
                                          fonts.size20(), 0xFFCCCCCC, this);
    connected->setFixedWidth(260);
    column->addWidget(connected, 0, Qt::AlignHCenter);

    m_updating = screen::textLabel(
        vxTr(context,
             QStringLiteral("Updating, please keep the device connected and do not shut down")),
        fonts.size20(), 0xFFF4B755, this);
    m_updating->setObjectName(QStringLiteral("updatingLine"));
    // The warning stays readable under the dialog barrier of the update and
    // stands apart from the line above.
    column->addSpacing(12);
    column->addWidget(m_updating);
    column->addStretch(1);

    m_button = new QPushButton(vxTr(context, QStringLiteral("Firmware Update")), this);
    m_button->setObjectName(QStringLiteral("firmwareUpdateButton"));
    m_button->setFixedSize(260, 40);
    // Longer translations shrink to stay on the fixed plate. The plate is a
    // light amber tint under the amber text, so the text reads at 6:1.
    QFont buttonFont = vxFont(fonts.size20());
    while (buttonFont.pixelSize() > 10 &&
           QFontMetrics(buttonFont).horizontalAdvance(m_button->text()) > m_button->width() - 16)
        buttonFont.setPixelSize(buttonFont.pixelSize() - 1);
    m_button->setFont(buttonFont);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(
        QStringLiteral("QPushButton { color: #F4B755; background: rgba(239, 202, 129, 64); "
                       "border: none; border-radius: 10px; }"));
    connect(m_button, &QPushButton::clicked, this,
            [onUpdate = std::move(onUpdate)] { guarded("firmware update button", onUpdate); });
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(2);
    column->addWidget(
        screen::textLabel(vxTr(context, screen::kRetryHint), fonts.size20(), 0xFF999999, this));
    column->addStretch(5);
    setUpdateState(false, false);
}

// Idle (false, false) shows the button alone, updating shows the line alone, and starting without
// updating shows neither.
void FirmwareScreen::setUpdateState(bool updating, bool starting)
{
    m_updating->setVisible(updating);
    m_button->setVisible(!(updating || starting));
}

} // namespace velantro
