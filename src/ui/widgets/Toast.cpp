#include "Toast.h"

#include "VXAppFont.h"
#include "VXPicture.h"
#include "core/common/Guard.h"
#include "core/common/Logging.h"
#include "core/common/UserToast.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "ui/navigator/VXNavigator.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace velantro {

namespace {

constexpr int kPillHeight = 44;

class ToastPill : public QWidget {
public:
    ToastPill(const QString& text, ToastMessageType type, int fontSize, QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(kPillHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(8);
        row->addStretch(1);
        auto* icon = new QLabel(this);
        icon->setFixedSize(24, 24);
        vxShowPicture(icon, Toast::iconOf(type), QSize(24, 24));
        row->addWidget(icon);
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("text"));
        label->setTextFormat(Qt::PlainText);
        label->setFont(vxFont(fontSize));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        row->addWidget(label);
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFF2B2C2E));
        // A radius of half the height makes the ends semicircles: 22 for a height of 44.
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    }
};

// The entry in the overlay: fills it and places the pill. One 1-second run
// forward (fade in, rise from the bottom edge to alignment 0.8), then the same
// run backwards, so the pill has faded when the 2-second removal comes.
class ToastEntry : public QWidget {
public:
    ToastEntry(const QString& text, ToastMessageType type, int fontSize, int holdMs,
               QWidget* overlay)
        : QWidget(overlay), m_pill(new ToastPill(text, type, fontSize, this)),
          m_effect(new QGraphicsOpacityEffect(this)), m_holdMs(holdMs)
    {
        setObjectName(QStringLiteral("Toast"));
        setGeometry(overlay->rect());
        overlay->installEventFilter(this);
        m_effect->setOpacity(0);
        m_pill->setGraphicsEffect(m_effect);
        m_animation = new QVariantAnimation(this);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        m_animation->setDuration(1000);
        m_animation->setEasingCurve(QEasingCurve::OutCirc);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_t = v.toReal();
            place();
        });
        connect(m_animation, &QVariantAnimation::finished, this, [this] {
            guarded("toast animation", [&] {
                if (m_animation->direction() == QAbstractAnimation::Forward)
                    QTimer::singleShot(m_holdMs, this, [this] {
                        m_animation->setDirection(QAbstractAnimation::Backward);
                        m_animation->start();
                    });
            });
        });
        place();
        show();
        m_animation->start();
    }

    QWidget* pill() const { return m_pill; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            place();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // Derives position and opacity from m_t and the current size, so animation steps and resizes
    // can both call it at any moment.
    void place()
    {
        // A pill too wide for the window is cut to this limit: 866 pixels in a window 1000 wide.
        const int maxWidth = int(width() * 0.85) + 16;
        const int w = qMin(m_pill->sizeHint().width(), maxWidth);
        const int h = kPillHeight;
        const qreal alignment = 1.0 - 0.2 * m_t; // 1.0 is the bottom edge
        // Maps alignment -1 (top) to 1 (bottom) onto the free height. With a height of 644 the
        // free height is 600, so y goes from 600 at m_t 0 to 540 at m_t 1.
        const int y = int((height() - h) * (1.0 + alignment) / 2.0);
        m_pill->setGeometry((width() - w) / 2, y, w, h);
        m_effect->setOpacity(m_t);
    }

    ToastPill* m_pill;
    QGraphicsOpacityEffect* m_effect;
    QVariantAnimation* m_animation = nullptr;
    int m_holdMs = 0;
    qreal m_t = 0;
};

} // namespace

QString Toast::iconOf(ToastMessageType type)
{
    switch (type) {
    case ToastMessageType::success:
        return QStringLiteral("assets/image/common/notice bar_icon_success.png");
    case ToastMessageType::delete_:
        return QStringLiteral("assets/image/common/dropdown_icon_delete.png");
    case ToastMessageType::warning:
        return QStringLiteral("assets/image/common/notice bar_icon_notification.png");
    }
    return QString();
}

void installUserToasts(WindowContext& context)
{
    // The handler keeps a reference to the context, so the context must outlive it. Kinds other
    // than success and warning get the delete_ look.
    UserToast::install(context, [&context](UserToastKind kind, const QString& key) {
        const ToastMessageType type = kind == UserToastKind::success   ? ToastMessageType::success
                                      : kind == UserToastKind::warning ? ToastMessageType::warning
                                                                       : ToastMessageType::delete_;
        Toast::showToast(context, vxTr(context, key), type);
    });
}

bool Toast::showToast(WindowContext& context, const QString& text, ToastMessageType type)
{
    VXNavigator* navigator = rootNavigator(context);
    if (!navigator) {
        qCWarning(lcUi).noquote() << QStringLiteral(
            "showToast: the window's navigator has not been built");
        return false;
    }
    ToastState& state = ToastState::instance(context);
    const int lifetime = lifetimeMs(text);
    state.replace(new ToastEntry(text, type, VXFonts::instance(context).size14(),
                                 lifetime - kLifetimeMs, navigator->overlay()),
                  lifetime);
    return true;
}

int Toast::lifetimeMs(const QString& text)
{
    constexpr int kReadAtOnce = 24;
    constexpr int kPerCharacterMs = 60;
    constexpr int kLongestMs = 8000;
    const int extra = std::max<qsizetype>(0, text.size() - kReadAtOnce) * kPerCharacterMs;
    return std::min(kLifetimeMs + extra, kLongestMs);
}

ToastState::ToastState() = default;

ToastState::~ToastState()
{
    // The overlay may have destroyed the entry first; the QPointer is then null and the delete
    // does nothing.
    delete m_entry.data();
}

ToastState& ToastState::instance(WindowContext& context)
{
    return context.service<ToastState>();
}

void ToastState::replace(QWidget* entry, int lifetimeMs)
{
    // The old toast goes at once, without fading; the last call wins.
    delete m_timer;
    m_timer = nullptr;
    removeCurrent();
    m_entry = entry;
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(lifetimeMs);
    connect(m_timer, &QTimer::timeout, this,
            [this] { guarded("toast removal", [&] { removeCurrent(); }); });
    m_timer->start();
}

// Hiding takes the entry off the screen now, while its deletion waits for the event loop. The
// pointer is cleared at once, so current() no longer returns an entry on its way out. The timer
// object stays until the next replace.
void ToastState::removeCurrent()
{
    if (m_entry) {
        m_entry->hide();
        m_entry->deleteLater();
    }
    m_entry = nullptr;
}

} // namespace velantro
