#include "EQGraphView.h"

#include "core/common/Guard.h"
#include "core/model/VXGlobalEQModel.h"
#include "ui/widgets/DragMoveBox.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXGlobalEQPainter.h"
#include "ui/widgets/VXPicture.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace velantro {

namespace {

// The view's fixed size rounds up, to 674 by 289 with the 3 px above the grid, so nothing of the
// grid is cut off; the picture itself is scaled to the nearest whole size, 673 by 286.
constexpr double kGridWidth = 673.2;
constexpr double kGridHeight = 285.6;
constexpr QRgb kLabelColour = 0xFF666666;
constexpr int kLabelPixelSize = 11;

// The handles' own scale: 605.2 px for the three decades from 20 Hz, 208 px
// for 40 dB.
constexpr double kDecadesWidth = 605.2;
// With the 20 px handle added, 605.2 comes to 625.2, which just fits the layer's width of 625.6.
constexpr double kGainSpan = 208;

const char* const kHandleImages[EQGraphView::kSections] = {
    "assets/image/global/settings_eq_btn_low_nor.png",
    "assets/image/global/settings_eq_btn_1_nor.png",
    "assets/image/global/settings_eq_btn_2_nor.png",
    "assets/image/global/settings_eq_btn_3_nor.png",
    "assets/image/global/settings_eq_btn_4_nor.png",
    "assets/image/global/settings_eq_btn_1_nor-1.png",
};

const char* const kDbLabels[] = {"25", "20",  "15",  "10",  "5",  "0",
                                 "-5", "-10", "-15", "-20", "-25"};
// Gaps below each dB label but the last, so ten for eleven labels. With labels 19.84 px high, the
// first starts at 3, the second at 3 + 19.84 + 1 = 23.84 and the third at 48.68.
const double kDbGaps[] = {1, 5, 5, 6, 6, 5, 4, 5, 6, 4};
const char* const kHzLabels[] = {"20",   "50",   "100",  "200",   "500",
                                 "1.0k", "2.0k", "5.0k", "10.0k", "20.0k"};
// Gaps to the left of each Hz label: the first starts at 22, the second at 22 + 40.8 + 40 = 102.8.
const double kHzGapsBefore[] = {22, 40, 22, 22, 40, 20, 20, 40, 20, 0};

bool isCut(int section)
{
    return section == 0 || section == EQGraphView::kSections - 1;
}

// The switches are stored as doubles, and refresh() takes exactly 1 as on. The section is not
// checked, so it must lie in 0 to 5.
double sectionSwitch(const VXGlobalEQModel& m, int section)
{
    const double switches[] = {m.globalEQLowCutSwitch, m.globalEQBand1Switch,
                               m.globalEQBand2Switch,  m.globalEQBand3Switch,
                               m.globalEQBand4Switch,  m.globalEQHighCutSwitch};
    return switches[section];
}

} // namespace

EQGraphView::EQGraphView(const VXGlobalEQModel& model, HandleReport onHandle,
                         HandlePointer onPointer, QWidget* parent)
    : QWidget(parent), m_model(model), m_onHandle(std::move(onHandle)),
      m_onPointer(std::move(onPointer))
{
    setObjectName(QStringLiteral("eqGraph"));
    setFixedSize(int(std::ceil(kGridWidth)), int(std::ceil(kGraphTop + kGridHeight)));
    // Cut handles first, so the band handles lie above them.
    const int order[kSections] = {0, 5, 1, 2, 3, 4};
    for (int section : order) {
        auto* image = new QLabel;
        image->setFixedSize(int(kHandleSize), int(kHandleSize));
        vxShowPicture(image, QString::fromLatin1(kHandleImages[section]),
                      QSize(int(kHandleSize), int(kHandleSize)));
        auto* box = new DragMoveBox(
            image, m_offsets[section], section,
            [this](int index, QPointF offset) {
                if (m_onHandle)
                    m_onHandle(index, offset, false);
            },
            [this](int index, QPointF offset) {
                if (m_onHandle)
                    m_onHandle(index, offset, true);
            },
            this);
        box->setObjectName(QStringLiteral("eqHandle%1").arg(section));
        const QRectF layer = layerOf(section);
        box->setLayoutPosition(layer.topLeft().toPoint());
        box->setBounds(layer);
        box->setCursor(Qt::PointingHandCursor);
        box->installEventFilter(this);
        m_handles[section] = box;
    }
    refresh();
}

// The cut strip is centred on the 0 dB line: 126 + 20 / 2 = 136, and a band handle at 0 dB has its
// centre at 22 + 104 + 10 = 136 too.
QRectF EQGraphView::layerOf(int section)
{
    return isCut(section) ? QRectF(kLayerLeft, kCutTop, kLayerWidth, kCutHeight)
                          : QRectF(kLayerLeft, kBandTop, kLayerWidth, kBandHeight);
}

// Frequency runs logarithmically: 20 Hz gives x = 0, 200 Hz a third of the width (about 201.7) and
// 20 kHz 605.2. Values outside the scale are not clamped and give a place outside it.
QPointF EQGraphView::handlePlace(int section, const VXGlobalEQModel& m)
{
    const double freqs[] = {m.globalEQLowCutFreq, m.globalEQBand1Freq, m.globalEQBand2Freq,
                            m.globalEQBand3Freq,  m.globalEQBand4Freq, m.globalEQHighCutFreq};
    const double gains[] = {
        0, m.globalEQBand1Gain, m.globalEQBand2Gain, m.globalEQBand3Gain, m.globalEQBand4Gain, 0};
    // log10(f / 20) / 3 * 605.2, written the way the pedal's own page computes it.
    const double x =
        (std::log(freqs[section] / 10) / std::log(10.0) - std::log(2.0) / std::log(10.0)) / 3 *
        kDecadesWidth;
    // Gain runs downwards: +20 dB gives 0, 0 dB gives 104 and -20 dB gives 208. A cut has no gain
    // and stays at the top of its own strip.
    const double y = isCut(section) ? 0 : kGainSpan - (gains[section] + 20) / 40 * kGainSpan;
    // A value that gives no place (a frequency of 0 or less, not finite) puts
    // the handle at the layer's start rather than nowhere.
    return QPointF(std::isfinite(x) ? x : 0, std::isfinite(y) ? y : 0);
}

// The excepted section, such as one under the pointer, keeps its offset so that a drag is not
// pulled away from the hand, but its visibility still follows its switch.
void EQGraphView::refresh(int except)
{
    for (int section = 0; section < kSections; ++section) {
        DragMoveBox* box = m_handles[section];
        box->setVisible(sectionSwitch(m_model, section) == 1);
        if (section != except)
            m_offsets[section].set(handlePlace(section, m_model));
    }
    update();
}

// Watches the handles from outside and passes the event on to the base class, which does not
// consume it, so the box still gets the press it needs for dragging.
bool EQGraphView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            for (int section = 0; section < kSections; ++section)
                if (watched == m_handles[section] && m_onPointer) {
                    const bool down = event->type() == QEvent::MouseButtonPress;
                    guarded("EQ handle pointer", [&] { m_onPointer(section, down); });
                }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EQGraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Kept per size and ratio by vxPicture: every drag step repaints the graph.
    painter.drawPixmap(QPointF(0, kGraphTop),
                       vxPicture(QStringLiteral("assets/image/global/globalEQ.png"),
                                 QSize(int(std::lround(kGridWidth)), int(std::lround(kGridHeight))),
                                 devicePixelRatioF()));

    painter.setPen(QColor::fromRgba(kLabelColour));
    painter.setFont(vxFont(kLabelPixelSize));
    double top = kGraphTop;
    for (int i = 0; i < 11; ++i) {
        painter.drawText(QRectF(0, top, 40.8, 19.84), Qt::AlignCenter,
                         QString::fromLatin1(kDbLabels[i]));
        top += 19.84 + (i < 10 ? kDbGaps[i] : 0);
    }
    double left = 0;
    for (int i = 0; i < 10; ++i) {
        left += kHzGapsBefore[i];
        painter.drawText(QRectF(left, kGraphTop + 268.8, 40.8, 20), Qt::AlignCenter,
                         QString::fromLatin1(kHzLabels[i]));
        left += 40.8;
    }

    painter.translate(kCurveLeft, kGraphTop + kCurveTop);
    VXGlobalEQPainter(m_model).paint(painter);
}

} // namespace velantro
