#include "VXAboutBody.h"

#include "common/WindowContext.h"
#include "common/l10n/VXLocalizations.h"
#include "multi_window/VXMultiWindowManager.h"
#include "widgets/VXAppFont.h"
#include "widgets/VXBorderTextWidget.h"
#include "widgets/VXPicture.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velantro {

VXAboutBody::VXAboutBody(WindowContext& context, QWidget* parent)
    : VXSubWindowPage(parent), m_context(context)
{
    setObjectName(QStringLiteral("VXAboutBody"));
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);

    m_version = new QLabel(inner);
    m_version->setObjectName(QStringLiteral("version"));
    m_version->setTextFormat(Qt::PlainText);
    m_version->setFixedHeight(30);
    m_version->setFont(vxFont(14));
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(m_version);

    m_area = new QScrollArea(inner);
    m_area->setObjectName(QStringLiteral("pictureArea"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #1D1E1F; width: 8px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #55575A; border-radius: 4px; min-height: 24px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
    m_area->setMaximumHeight(270);
    m_area->setMinimumHeight(120);
    m_area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("picture"));
    m_area->setWidget(m_picture);
    QPalette palette = m_area->viewport()->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(0xFF080808));
    m_area->viewport()->setPalette(palette);
    m_area->viewport()->setAutoFillBackground(true);
    m_area->viewport()->installEventFilter(this);
    column->addWidget(m_area, 1);
    column->addSpacing(8);

    m_knowMore = new QPushButton(inner);
    m_knowMore->setObjectName(QStringLiteral("knowMore"));
    m_knowMore->setFixedSize(100, 30);
    m_knowMore->setCursor(Qt::PointingHandCursor);
    m_knowMore->setFont(vxFont(13));
    m_knowMore->setStyleSheet(QStringLiteral(
        "QPushButton { background: #444547; color: #CCCCCC; border: none; border-radius: 2px; }"
        "QPushButton:pressed { background: #55575A; }"));
    connect(m_knowMore, &QPushButton::clicked, this, [this] {
        VXMultiWindowManager::notificationMainWindow(m_context, window_messages::knowMore);
    });
    column->addWidget(m_knowMore, 0, Qt::AlignRight);

    m_box = new VXBorderTextWidget(QString(), inner, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);

    retranslate();
    connect(&VXLocalizations::instance(context), &VXLocalizations::localeChanged, this,
            [this] { retranslate(); });
}

void VXAboutBody::retranslate()
{
    m_box->setTitle(vxTr(m_context, QStringLiteral("About")));
    m_version->setText(vxTr(m_context, QStringLiteral("Version:")) + QLatin1String(kVersion));
    m_knowMore->setText(vxTr(m_context, QStringLiteral("Know More")));
    m_pictureName =
        VXLocalizations::instance(m_context).localizedPicture(QString::fromLatin1(kPictureBase));
    showPicture();
}

void VXAboutBody::showPicture()
{
    const QSize stored = vxPictureSize(m_pictureName);
    // Scaled to cover the area's width; the area scrolls what is taller. The
    // width is the one left once the scroll bar shows, so that the bar's coming
    // does not make a second, all but equal rendering (megabytes at 2x).
    int width = m_area->width();
    if (width > 0 && !stored.isEmpty() &&
        qint64(stored.height()) * width / stored.width() > m_area->height())
        width -= m_area->verticalScrollBar()->sizeHint().width();
    const QSize shown = width > 0 && !stored.isEmpty()
                            ? QSize(width, int(qint64(stored.height()) * width / stored.width()))
                            : stored;
    const qreal ratio = devicePixelRatioF();
    const QPixmap current = m_picture->pixmap();
    if (!current.isNull() && current.devicePixelRatio() == ratio &&
        current.deviceIndependentSize().toSize() == shown)
        return;
    const QPixmap picture = vxPicture(m_pictureName, shown, ratio);
    m_picture->setPixmap(picture);
    m_picture->resize(picture.deviceIndependentSize().toSize());
}

bool VXAboutBody::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal))
        showPicture();
    return VXSubWindowPage::eventFilter(watched, event);
}

} // namespace velantro
