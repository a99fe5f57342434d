#include "ProgressAlert.h"

#include "AlertParts.h"
#include "core/common/l10n/LineBreaks.h"
#include "core/common/style/VXFonts.h"
#include "ui/vx_components_package/EQSliderWidget.h"
#include "ui/vx_components_package/VXValueField.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velantro {

ProgressAlert::ProgressAlert(WindowContext& context, const QString& title, const QString& status,
                             Observable<QString>* liveStatus, Observable<double>& percent,
                             QWidget* parent)
    : QWidget(parent), m_liveStatus(liveStatus), m_percent(&percent)
{
    setObjectName(QStringLiteral("ProgressAlert"));
    VXFonts& fonts = VXFonts::instance(context);
    auto* column = alert::cardColumn(this, 360);
    QWidget* card = column->parentWidget();
    column->addWidget(alert::title(title, fonts.size16(), card));
    column->addSpacing(12);
    column->addWidget(alert::divider(card));
    column->addSpacing(12);
    m_status = alert::label(withLineBreakHints(liveStatus ? liveStatus->get() : status),
                            fonts.size13(), alert::kDimText, card);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    column->addWidget(m_status);
    column->addSpacing(8);

    EQSliderWidget::Params p;
    p.alignment = EQSliderAlignment::LeftAndRight;
    p.isProgress = true;
    p.enabled = false;
    p.operation = true;
    p.min = 0;
    p.max = 100;
    p.step = 1;
    p.width = 300;
    p.height = 40;
    p.lineColor = alert::kGold;
    p.conversionCode = QStringLiteral("ValToStr_000000");
    p.symbol = QStringLiteral("%");
    p.value = percent.get();
    p.textSize = fonts.size12();
    m_bar = new EQSliderWidget(context, p, card);
    m_bar->setObjectName(QStringLiteral("bar"));
    // The percentage is read-only text on the window's card, not a field.
    m_bar->field()->setStyleSheet(
        QStringLiteral("background: transparent; border: none; color: #CCCCCC;"));
    column->addWidget(m_bar);

    connect(&percent, &ObservableBase::changed, this, [this] {
        if (m_percent)
            m_bar->setValue(m_percent->get());
    });
    if (liveStatus) {
        connect(liveStatus, &ObservableBase::changed, this, [this] {
            if (m_liveStatus)
                m_status->setText(withLineBreakHints(m_liveStatus->get()));
        });
    }
}

QString ProgressAlert::statusText() const
{
    return withoutLineBreakHints(m_status->text());
}

// Reads the bar, not the observable, so it tells what is on screen.
double ProgressAlert::shownPercent() const
{
    return m_bar->value();
}

} // namespace velantro
