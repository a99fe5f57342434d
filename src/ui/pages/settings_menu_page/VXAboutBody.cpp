#include "VXAboutBody.h"

#include "core/common/WindowContext.h"
#include "core/common/l10n/LineBreaks.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXBorderTextWidget.h"
#include "ui/widgets/VXPicture.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <memory>

namespace velantro {

namespace {

// The about picture. One made from a drawing is painted from it, at the
// ratio of whatever it paints on, so no pixmap of it is kept: at 2x one would
// take megabytes for a picture of a few lines of text. A raster picture is
// shown as a pixmap.
class AboutPicture : public QWidget {
public:
    using QWidget::QWidget;

    void setPicture(const QString& assetPath, const QSize& shown, qreal ratio)
    {
        const QString drawing = vxDrawingOf(assetPath);
        if (drawing != m_drawingName) {
            m_drawingName = drawing;
            m_drawing.reset(drawing.isEmpty() ? nullptr : new QSvgRenderer(drawing));
            if (m_drawing && !m_drawing->isValid())
                m_drawing.reset();
        }
        if (m_drawing)
            m_pixmap = QPixmap();
        else if (m_pixmap.isNull() || m_pixmapName != assetPath ||
                 m_pixmap.devicePixelRatio() != ratio ||
                 m_pixmap.deviceIndependentSize().toSize() != shown)
            m_pixmap = vxPicture(assetPath, shown, ratio);
        m_pixmapName = assetPath;
        resize(shown);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (m_drawing) {
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                   QPainter::SmoothPixmapTransform);
            m_drawing->render(&painter, QRectF(rect()));
        } else {
            painter.drawPixmap(QPointF(0, 0), m_pixmap);
        }
    }

private:
    std::unique_ptr<QSvgRenderer> m_drawing;
    QString m_drawingName;
    QPixmap m_pixmap;
    QString m_pixmapName;
};

} // namespace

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
    m_picture = new AboutPicture;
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
    // "Version:" ends in the language's own colon; a Latin one takes a blank.
    const VXLocalizations& l10n = VXLocalizations::instance(m_context);
    m_version->setText(withColon(l10n.currentLanguage(), l10n.tr(QStringLiteral("Version:"))) +
                       QLatin1String(kVersion));
    m_knowMore->setText(vxTr(m_context, QStringLiteral("Know More")));
    m_pictureName =
        VXLocalizations::instance(m_context).localizedPicture(QString::fromLatin1(kPictureBase));
    showPicture();
}

void VXAboutBody::showPicture()
{
    const QSize stored = vxPictureSize(m_pictureName);
    // Scaled to cover the area's width; the area scrolls what is taller. The
    // width is the one left once the scroll bar shows.
    int width = m_area->width();
    if (width > 0 && !stored.isEmpty() &&
        qint64(stored.height()) * width / stored.width() > m_area->height())
        width -= m_area->verticalScrollBar()->sizeHint().width();
    const QSize shown = width > 0 && !stored.isEmpty()
                            ? QSize(width, int(qint64(stored.height()) * width / stored.width()))
                            : stored;
    static_cast<AboutPicture*>(m_picture)->setPicture(m_pictureName, shown, devicePixelRatioF());
}

bool VXAboutBody::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ScreenChangeInternal))
        showPicture();
    return VXSubWindowPage::eventFilter(watched, event);
}

} // namespace velantro
