#include "NotConnectedScreen.h"

#include "ScreenParts.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velantro {

NotConnectedScreen::NotConnectedScreen(WindowContext& context, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notConnectedPage"));
    VXFonts& fonts = VXFonts::instance(context);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // Spare height is shared 2 to 1 with the stretch at the end, so of 300 px about 200 go above
    // the picture and 100 below the hint.
    column->addStretch(2);
    column->addWidget(screen::pictureLabel(screen::kNoDeviceImage, 240, this));
    column->addSpacing(50);
    column->addWidget(screen::textLabel(vxTr(context, QStringLiteral("No Device Connected")),
                                        fonts.size22(), 0xFF999999, this));
    column->addSpacing(50);
    column->addWidget(
        screen::textLabel(vxTr(context, screen::kRetryHint), fonts.size20(), 0xFF999999, this));
    column->addStretch(1);
}

} // namespace velantro
