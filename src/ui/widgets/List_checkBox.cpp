#include "List_checkBox.h"

#include "VXAppFont.h"
#include "core/common/Guard.h"
#include "core/common/style/VXFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velantro {

namespace {

// The checkbox: a 1-pixel grey border, a transparent fill and an amber tick.
class CheckMark : public QWidget {
public:
    CheckMark(std::function<bool()> ticked, std::function<void()> pressed, QWidget* parent)
        : QWidget(parent), m_ticked(std::move(ticked)), m_pressed(std::move(pressed))
    {
        setObjectName(QStringLiteral("checkBox"));
        setFixedSize(18, 18);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Accepting the press and the release keeps both from the row underneath, which would
    // otherwise report the same click a second time.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // Releasing outside the box cancels the click.
        if (rect().contains(event->position().toPoint()))
            m_pressed();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xFF666666), 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1-pixel outline on pixel centres, from 0.5 to 17.5, so it
        // stays sharp and is not clipped at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        if (!m_ticked())
            return;
        QPainterPath tick;
        tick.moveTo(4, 9.5);
        tick.lineTo(7.5, 13);
        tick.lineTo(14, 5.5);
        painter.setPen(QPen(QColor(0xFFF4B755), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    }

private:
    std::function<bool()> m_ticked;
    std::function<void()> m_pressed;
};

} // namespace

List_checkBox::List_checkBox(WindowContext& context, bool isSelected,
                             std::function<void(bool)> onChanged, const QString& title, int width,
                             QWidget* parent)
    : QWidget(parent), m_selected(isSelected), m_onChanged(std::move(onChanged))
{
    setFixedHeight(40);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 0, 0);
    row->setSpacing(0);
    // The functions look at the row when called, so the box needs no copy of the state to keep in
    // step.
    m_box = new CheckMark([this] { return m_selected; }, [this] { report(); }, this);
    row->addWidget(m_box);
    auto* labelBox = new QWidget(this);
    labelBox->setFixedWidth(width);
    auto* labelRow = new QHBoxLayout(labelBox);
    labelRow->setContentsMargins(20, 0, 0, 0);
    auto* label = new QLabel(title, labelBox);
    label->setObjectName(QStringLiteral("title"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(vxFont(VXFonts::instance(context).size14()));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xFFCCCCCC));
    label->setPalette(palette);
    labelRow->addWidget(label);
    row->addWidget(labelBox);
    row->addStretch(1);
}

void List_checkBox::setSelected(bool selected)
{
    m_selected = selected;
    update();
    // The box is a separate widget whose tick depends on m_selected, so it is asked to repaint as
    // well.
    m_box->update();
}

void List_checkBox::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    update();
    event->accept();
}

void List_checkBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    // The highlight is cleared even when the pointer was dragged off the row; only the report
    // depends on the release position.
    m_pressed = false;
    update();
    event->accept();
    if (inside)
        report();
}

void List_checkBox::paintEvent(QPaintEvent*)
{
    if (!m_pressed)
        return;
    // Press feedback in place of an ink splash.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 24));
    painter.drawRoundedRect(rect(), 5, 5);
}

void List_checkBox::report()
{
    // A ticked row reports false. Until setSelected() is called, further clicks report the same
    // value again.
    const bool next = !m_selected;
    guarded("checkbox row", [&] {
        if (m_onChanged)
            m_onChanged(next);
    });
}

} // namespace velantro
