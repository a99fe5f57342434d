#include "EffectMenuWidget.h"

#include "EffectDragingData.h"
#include "EffectPictures.h"
#include "VXEffectChainWidget.h"

#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/controllers/EffectController.h"
#include "core/model/VXModelManagerCenter.h"
#include "ui/vx_components_package/VXPointerFeedback.h"
#include "ui/widgets/VXPicture.h"

#include <QApplication>
#include <QDrag>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velantro {

namespace {
constexpr int kButtonHeight = 34;
constexpr int kPaletteMargin = 8;
constexpr double kSmallestScale = 0.75;
constexpr QSize kDragImageSize(54, 76);

// The palette picture's size at 34 high, its own aspect kept.
QSize paletteButtonSize(const QString& path)
{
    const QSize source = QImageReader(QStringLiteral(":/") + path).size();
    const int width = source.isValid() && source.height() > 0
                          ? source.width() * kButtonHeight / source.height()
                          : kButtonHeight * 2;
    return QSize(width, kButtonHeight);
}
} // namespace

EffectPaletteButton::EffectPaletteButton(WindowContext& context, VXEffectChainWidget& chain,
                                         int category, QWidget* parent)
    : QWidget(parent), m_context(context), m_chain(&chain), m_category(category),
      m_picture(paletteButtonPath(moduleCategoryNames().value(category))),
      m_pictureSize(paletteButtonSize(m_picture))
{
    setObjectName(QStringLiteral("paletteButton"));
    resize(m_pictureSize);
    setCursor(Qt::OpenHandCursor);
    VXPointerFeedback::track(*this);
    const auto retranslate = [this] {
        setToolTip(moduleCategoryNames().value(m_category) + QLatin1Char('\n') +
                   vxTr(m_context, QStringLiteral("Drag into the chain or double-click to add")));
    };
    connect(&VXLocalizations::instance(context), &VXLocalizations::localeChanged, this,
            retranslate);
    retranslate();
}

QSize EffectPaletteButton::sizeHint() const
{
    return m_pictureSize;
}

void EffectPaletteButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, vxPicture(m_picture, size(), devicePixelRatioF()));
    VXPointerFeedback::paintVeil(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 4, *this);
}

void EffectPaletteButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressPos = event->position().toPoint();
}

void EffectPaletteButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressPos).manhattanLength() <
            QApplication::startDragDistance())
        return;
    // Disarmed first, so that further moves cannot start a second drag for the same press. The
    // press point is passed on, not the present pointer, because the hot spot must match the place
    // where the button was grabbed.
    m_pressed = false;
    startDrag(m_pressPos);
}

void EffectPaletteButton::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
}

void EffectPaletteButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    EffectController* controller = m_chain ? m_chain->controller() : nullptr;
    if (controller)
        controller->addEffect(
            newEffectOfCategory(m_context.service<VXModelManagerCenter>(), m_category));
}

void EffectPaletteButton::startDrag(QPoint pressPos)
{
    if (!m_chain || !m_chain->controller())
        return;
    const QString name = moduleCategoryNames().value(m_category);
    EffectDragingData data;
    data.effect =
        newEffectOfCategory(m_context.service<VXModelManagerCenter>(), m_category, m_category);
    data.isInsert = true;
    data.isAdd = true;
    data.sourcePicture = vxPicture(paletteDragImagePath(name), kDragImageSize, devicePixelRatioF());
    // Held where it was grabbed, in the drag image's own proportions.
    data.hotSpot = QPoint(pressPos.x() * kDragImageSize.width() / std::max(1, width()),
                          pressPos.y() * kDragImageSize.height() / std::max(1, height()));
    auto* drag = new QDrag(this);
    drag->setMimeData(new EffectDragMime(data));
    drag->setPixmap(data.sourcePicture);
    drag->setHotSpot(data.hotSpot);
    QPointer<EffectPaletteButton> self(this);
    // A palette drag is no chain drag: the model editor's delete area stays hidden.
    m_context.service<EffectDragRunner>().exec(*drag);
    if (self)
        drag->deleteLater();
}

EffectMenuWidget::EffectMenuWidget(WindowContext& context, VXEffectChainWidget& chain,
                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EffectMenuWidget"));
    for (int i = 0; i < moduleCategoryNames().size(); ++i)
        m_buttons << new EffectPaletteButton(context, chain, i, this);
    placeButtons();
}

int EffectMenuWidget::naturalWidth() const
{
    int width = 0;
    for (const EffectPaletteButton* button : m_buttons)
        width += button->naturalSize().width();
    return width;
}

QSize EffectMenuWidget::sizeHint() const
{
    return QSize(naturalWidth() + 2 * kPaletteMargin, kButtonHeight);
}

QSize EffectMenuWidget::minimumSizeHint() const
{
    return QSize(int(std::ceil(naturalWidth() * kSmallestScale)) + 2 * kPaletteMargin,
                 int(std::ceil(kButtonHeight * kSmallestScale)));
}

void EffectMenuWidget::resizeEvent(QResizeEvent*)
{
    placeButtons();
}

void EffectMenuWidget::placeButtons()
{
    // The buttons keep their own sizes where they fit, with equal gaps
    // between them from margin to margin; else they shrink together.
    const int natural = naturalWidth();
    const int room = width() - 2 * kPaletteMargin;
    const double scale =
        natural > 0 ? std::clamp(double(room) / natural, kSmallestScale, 1.0) : 1.0;
    QList<QSize> sizes;
    int taken = 0;
    for (const EffectPaletteButton* button : m_buttons) {
        const QSize size(int(std::lround(button->naturalSize().width() * scale)),
                         int(std::lround(button->naturalSize().height() * scale)));
        sizes << size;
        taken += size.width();
    }
    const double gap =
        m_buttons.size() > 1 ? std::max(0.0, double(room - taken) / (m_buttons.size() - 1)) : 0.0;
    double x = kPaletteMargin;
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setGeometry(int(std::lround(x)), (height() - sizes[i].height()) / 2,
                                  sizes[i].width(), sizes[i].height());
        x += sizes[i].width() + gap;
    }
}

} // namespace velantro
