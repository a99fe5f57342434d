#include "MainScreen.h"

#include "ScreenParts.h"
#include "common/Guard.h"
#include "common/l10n/VXLocalizations.h"
#include "common/style/VXFonts.h"
#include "pages/main_window/VXAppLayoutPage.h"
#include "widgets/VXAppFont.h"
#include "widgets/VXPicture.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velantro {

namespace {

// The tips picture over the whole main page with its "OK" button, placed 40 px
// above the bottom with its left edge at (width + 40) / 2.
class TipsOverlay : public QWidget {
public:
    TipsOverlay(WindowContext& context, std::function<void()> onOk, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("firstRunTips"));
        m_picture = new QLabel(this);
        m_picture->setObjectName(QStringLiteral("tipsPicture"));
        m_picture->setScaledContents(true);
        m_pictureName = VXLocalizations::instance(context).localizedPicture(screen::kTipsImageBase);
        m_ok = new QPushButton(vxTr(context, QStringLiteral("OK")), this);
        m_ok->setObjectName(QStringLiteral("tipsOkButton"));
        m_ok->setFixedSize(80, 40);
        m_ok->setFont(vxFont(VXFonts::instance(context).size16()));
        m_ok->setCursor(Qt::PointingHandCursor);
        m_ok->setStyleSheet(
            QStringLiteral("QPushButton { border: none; color: #CCCCCC; border-image: url(:/%1); }")
                .arg(screen::kOkPlate));
        connect(m_ok, &QPushButton::clicked, this,
                [onOk = std::move(onOk)] { guarded("tips OK", onOk); });
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        m_picture->setGeometry(rect());
        m_picture->setPixmap(vxPicture(m_pictureName, size(), devicePixelRatioF()));
        m_ok->move((width() + 40) / 2, height() - 40 - m_ok->height());
    }

private:
    QLabel* m_picture = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_pictureName;
};

} // namespace

MainScreen::MainScreen(WindowContext& context, bool showTips, std::function<void()> onTipsOk,
                       QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mainPage"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(new VXAppLayoutPage(context, this));
    if (showTips) {
        m_tips = new TipsOverlay(context, std::move(onTipsOk), this);
        m_tips->raise();
    }
}

void MainScreen::hideTips()
{
    if (!m_tips)
        return;
    // May be running the handler of its own OK button.
    m_tips->hide();
    m_tips->deleteLater();
    m_tips = nullptr;
}

void MainScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_tips)
        m_tips->setGeometry(rect());
}

} // namespace velantro
