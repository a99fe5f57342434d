#include "DialogHelper.h"

#include "FadingCircleSpinner.h"
#include "ImageTextButton.h"
#include "VXAppFont.h"
#include "VXPicture.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/LineBreaks.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "ui/navigator/VXNavigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace velantro {

namespace {

// Black at about half opacity (128 of 255), used behind the warning, prompt and progress dialogs.
const QColor kDim(0, 0, 0, 128);
// The toolkit-style barrier under the loading spinner (black at 54 %).
const QColor kLoadingBarrier(0, 0, 0, 138);
constexpr int kDialogEnterMs = 150;

// One flag sets both the barrier and the content option, so a dialog closes on presses beside it
// and on its own passive areas, or on neither. Back is set apart from that: the warning dialog
// ignores such presses but does not refuse back.
VXRouteOptions modal(QColor barrier, bool barrierDismissible, bool refuseBack)
{
    VXRouteOptions options;
    options.barrierColor = barrier;
    options.barrierDismissible = barrierDismissible;
    options.contentPressDismisses = barrierDismissible;
    options.refuseBack = refuseBack;
    options.enterMs = kDialogEnterMs;
    return options;
}

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    // Wrapped where the text's language breaks a line.
    auto* label = new QLabel(withLineBreakHints(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // A plain QWidget draws no background of its own; this makes it fill itself with the palette's
    // Window colour set below.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    // This QColor constructor ignores the top byte and gives an opaque colour. A translucent one
    // needs the form with four arguments, as in kDim.
    palette.setColor(QPalette::Window, QColor(0xFF666666));
    line->setPalette(palette);
    return line;
}

// A box with a fill, an optional border and rounded corners.
class Card : public QWidget {
public:
    // The default transparent border has alpha 0, which paintEvent takes as no outline.
    Card(QColor fill, int radius, QColor border = Qt::transparent, QWidget* parent = nullptr)
        : QWidget(parent), m_fill(fill), m_border(border), m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(m_border.alpha() ? QPen(m_border, 1) : Qt::NoPen);
        painter.setBrush(m_fill);
        // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the line inside the
        // widget. At width 400 the path runs from 0.5 to 399.5 and the line covers the outermost
        // pixel on both sides.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    QColor m_fill;
    QColor m_border;
    int m_radius;
};

// The one look of the kit's questions and notices: a dark rounded card with
// the title and the close icon over a line, the warning sign beside the
// message, and the buttons on the window pictures at the right end (as the
// transfer windows draw theirs). Without a title the close icon stands beside
// the message, so no empty band is drawn.
class DialogFrame : public Card {
public:
    DialogFrame(WindowContext& context, const QString& name, const QString& title,
                const QString& message)
        : Card(QColor(0xFF181818), 8), m_fonts(VXFonts::instance(context))
    {
        setObjectName(name);
        setFixedWidth(kWidth);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 24);
        column->setSpacing(0);

        closeIcon = new QPushButton(this);
        closeIcon->setObjectName(QStringLiteral("closeIcon"));
        closeIcon->setFixedSize(24, 24);
        closeIcon->setIconSize(QSize(24, 24));
        closeIcon->setIcon(
            vxIcon(QStringLiteral("assets/image/common/btn_close.png"), QSize(24, 24)));
        closeIcon->setFlat(true);
        closeIcon->setCursor(Qt::PointingHandCursor);
        closeIcon->setToolTip(vxTr(context, QStringLiteral("Close")));
        closeIcon->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; }"));

        if (!title.isEmpty()) {
            auto* titleRow = new QHBoxLayout;
            titleRow->setSpacing(12);
            auto* titleLabel =
                plainLabel(title, vxFont(m_fonts.size16(), QFont::Bold), kTitleColour, this);
            titleLabel->setObjectName(QStringLiteral("title"));
            titleLabel->setMaximumHeight(QFontMetrics(titleLabel->font()).lineSpacing() * 3);
            titleRow->addWidget(titleLabel, 1, Qt::AlignVCenter);
            titleRow->addWidget(closeIcon, 0, Qt::AlignTop);
            column->addLayout(titleRow);
            column->addSpacing(16);
            column->addWidget(divider(this));
            column->addSpacing(20);
        }
        auto* messageRow = new QHBoxLayout;
        messageRow->setSpacing(12);
        auto* icon = new QLabel(this);
        icon->setFixedSize(30, 30);
        vxShowPicture(icon, QStringLiteral("assets/image/common/pop_icon_warnings.png"),
                      QSize(30, 30));
        messageRow->addWidget(icon, 0, Qt::AlignTop);
        auto* messageLabel =
            plainLabel(message, vxFont(m_fonts.size14()), QColor(0xFFCECECE), this);
        messageLabel->setObjectName(QStringLiteral("message"));
        messageLabel->setMinimumHeight(30);
        messageRow->addWidget(messageLabel, 1);
        if (title.isEmpty())
            messageRow->addWidget(closeIcon, 0, Qt::AlignTop);
        column->addLayout(messageRow);
        column->addSpacing(28);
        m_buttons = new QHBoxLayout;
        m_buttons->setSpacing(16);
        m_buttons->addStretch(1);
        column->addLayout(m_buttons);
    }

    // A button at the right end of the row: on the OK picture in amber when
    // it confirms, on the Cancel picture otherwise.
    QPushButton* addButton(const QString& text, bool confirms, const QString& name)
    {
        const QFont font = vxFont(m_fonts.size14());
        const int width = std::max(88, QFontMetrics(font).horizontalAdvance(text) + 40);
        auto* button =
            new ImageTextButton(confirms ? kOkButtonImage : kCancelButtonImage, QSize(width, 40),
                                confirms ? kAmber : kTitleColour, m_fonts.size14(), this);
        button->setText(text);
        button->setObjectName(name);
        m_buttons->addWidget(button);
        return button;
    }

    // As tall as its wrapped lines at its width: the route places it by its
    // hint, and a label's own hint guesses another width.
    QSize sizeHint() const override { return QSize(kWidth, layout()->totalHeightForWidth(kWidth)); }

    QPushButton* closeIcon = nullptr;

private:
    static constexpr int kWidth = 400;
    static constexpr QRgb kTitleColour = 0xFFCCCCCC;
    static constexpr QRgb kAmber = 0xFFF4B755;
    VXFonts& m_fonts;
    QHBoxLayout* m_buttons = nullptr;
};

// The confirmation dialog.
class WarningDialog : public DialogFrame {
public:
    WarningDialog(WindowContext& context, const QString& message, const QString& title,
                  const QString& confirmTitle, bool withCancel)
        : DialogFrame(context, QStringLiteral("WarningDialog"), title, message)
    {
        if (withCancel)
            cancelButton = addButton(vxTr(context, QStringLiteral("Cancel")), false,
                                     QStringLiteral("cancelButton"));
        confirmButton = addButton(confirmTitle.isEmpty() ? vxTr(context, QStringLiteral("Continue"))
                                                         : confirmTitle,
                                  true, QStringLiteral("confirmButton"));
    }

    // Null when the dialog was built without a cancel action, so test it before use.
    QPushButton* cancelButton = nullptr;
    QPushButton* confirmButton = nullptr;
};

// The one-button notice; presses outside the OK button close it.
class PromptDialog : public DialogFrame {
public:
    PromptDialog(WindowContext& context, const QString& message, const QString& title)
        : DialogFrame(context, QStringLiteral("PromptDialog"), title, message)
    {
        okButton = addButton(vxTr(context, QStringLiteral("OK")), true, QStringLiteral("okButton"));
    }

    QPushButton* okButton = nullptr;
};

// Shows a spinner above a text and has no link to the work it stands for, so the code that shows
// it must also remove it. Building one writes a line to the console.
class LoadingDialog : public QWidget {
public:
    LoadingDialog(WindowContext& context, const QString& text)
    {
        setObjectName(QStringLiteral("LoadingDialog"));
        consoleLine(QStringLiteral("object LoadingDialog"));
        setFixedSize(180, 300);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // This stretch and the equal one at the end centre the spinner and text vertically in the
        // fixed 300 pixels.
        column->addStretch(1);
        column->addWidget(new FadingCircleSpinner(50, QColor(0xFFE2AA50), 1200, this), 0,
                          Qt::AlignHCenter);
        column->addSpacing(20);
        // White at about 70 % opacity (178 of 255).
        auto* label = plainLabel(text, vxFont(VXFonts::instance(context).size26()),
                                 QColor(255, 255, 255, 178), this);
        label->setObjectName(QStringLiteral("text"));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        column->addWidget(label);
        column->addStretch(1);
    }
};

// A flat bar filled from the left in proportion to its value. The value is stored as given and
// limited only when painted, so value() can return numbers outside 0 to 1.
class LinearBar : public QWidget {
public:
    explicit LinearBar(QWidget* parent) : QWidget(parent) { setFixedHeight(12); }
    void setValue(double value)
    {
        m_value = value;
        // Asks for a repaint later in the event loop; several values set in one turn can end in a
        // single paint.
        update();
    }
    double value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xFF3A3B43));
        // Keeps the fill inside the bar: 1.2 paints it full and -0.1 leaves it empty. On a bar 410
        // pixels wide, 0.25 fills 102.5 pixels.
        const double fraction = std::clamp(m_value, 0.0, 1.0);
        painter.fillRect(QRectF(0, 0, width() * fraction, height()), QColor(0xFFF4B755));
    }

private:
    double m_value = 0;
};

class LinearProgressDialog : public Card {
public:
    LinearProgressDialog(WindowContext& context, Observable<double>& progress,
                         Observable<QString>& status, const QString& title,
                         std::function<void()> onFinish)
        : Card(QColor(0xFF181818), 4), m_progress(&progress), m_status(&status),
          m_onFinish(std::move(onFinish))
    {
        setObjectName(QStringLiteral("LinearProgressDialog"));
        VXFonts& fonts = VXFonts::instance(context);
        setFixedWidth(450);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(0);
        column->addWidget(plainLabel(title, vxFont(fonts.size16()), QColor(0xFFCCCCCC), this));
        column->addSpacing(20);
        column->addWidget(divider(this));
        column->addSpacing(20);
        m_statusLabel = plainLabel(status.get(), vxFont(fonts.size14()), QColor(0xFFCCCCCC), this);
        m_statusLabel->setObjectName(QStringLiteral("status"));
        column->addWidget(m_statusLabel);
        column->addSpacing(8);
        m_bar = new LinearBar(this);
        m_bar->setObjectName(QStringLiteral("bar"));
        column->addWidget(m_bar);

        connect(&status, &ObservableBase::changed, this, [this] {
            if (m_status)
                m_statusLabel->setText(withLineBreakHints(m_status->get()));
        });
        connect(&progress, &ObservableBase::changed, this, [this] { redrawBar(); });
        redrawBar();
    }

private:
    // Draws the current progress and, the first time it is 1.0 or more, queues the finish action.
    // For the values 0.4, 1.0, 0.5, 1.0 the bar is updated four times but the action is queued
    // once, at the second value.
    void redrawBar()
    {
        if (!m_progress)
            return;
        m_bar->setValue(m_progress->get());
        if (m_finished || m_progress->get() < 1.0)
            return;
        // Once only, and after the redraw: the action usually closes this dialog.
        m_finished = true;
        // Queuing lets the constructor return before the action runs, which matters when the
        // progress starts at 1.0. The context object cancels the call if the dialog is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            guarded("progress dialog finish", [&] {
                if (m_onFinish)
                    m_onFinish();
            });
        });
    }

    QPointer<Observable<double>> m_progress;
    QPointer<Observable<QString>> m_status;
    // May be empty; it is tested before the call.
    std::function<void()> m_onFinish;
    QLabel* m_statusLabel = nullptr;
    LinearBar* m_bar = nullptr;
    // Set when progress first reaches 1.0 and not cleared again, even if progress falls back.
    bool m_finished = false;
};

// Looks up the window's root navigator and, when there is none, writes the name of the failed
// operation to the console. Callers must still handle the null result.
VXNavigator* requireRoot(WindowContext& context, const char* operation)
{
    VXNavigator* navigator = rootNavigator(context);
    if (!navigator)
        consoleLine(QStringLiteral("%1: the window's navigator has not been built")
                        .arg(QString::fromUtf8(operation)));
    return navigator;
}

} // namespace

VXRoute* DialogHelper::showWarningDialog(WindowContext& context, const QString& message,
                                         std::function<void()> onConfirm, const QString& title,
                                         WarningOptions options)
{
    VXNavigator* navigator =
        options.navigator ? options.navigator : requireRoot(context, "showWarningDialog");
    if (!navigator)
        return nullptr;
    auto* dialog =
        new WarningDialog(context, message, title, options.confirmTitle, bool(options.onCancel));
    VXRouteOptions routeOptions = modal(kDim, false, false);
    // Filled in once the route exists; Escape reaches it through the route.
    auto dismissAnswer = std::make_shared<std::function<void()>>();
    if (!options.closeOnly)
        routeOptions.onBack = [dismissAnswer] {
            if (*dismissAnswer)
                (*dismissAnswer)();
        };
    VXRoute* route = navigator->push(dialog, routeOptions);
    QPointer<VXRoute> guard(route);
    // Each answer closes the dialog first, then acts; a closed dialog answers nothing.
    auto answer = [guard](std::function<void()> action, const char* where) {
        return [guard, action = std::move(action), where] {
            if (!guard || !guard->isOpen())
                return;
            guard->close();
            guarded(where, [&] {
                if (action)
                    action();
            });
        };
    };
    const std::function<void()> confirm = answer(std::move(onConfirm), "warning dialog confirm");
    const std::function<void()> cancel =
        options.onCancel ? answer(options.onCancel, "warning dialog cancel") : confirm;
    if (options.closeOnly)
        *dismissAnswer = [guard] {
            if (guard)
                guard->close();
        };
    else
        *dismissAnswer = cancel;
    QObject::connect(dialog->closeIcon, &QPushButton::clicked, route,
                     [dismissAnswer] { (*dismissAnswer)(); });
    QObject::connect(dialog->confirmButton, &QPushButton::clicked, route, confirm);
    if (dialog->cancelButton)
        QObject::connect(dialog->cancelButton, &QPushButton::clicked, route, cancel);
    return route;
}

VXRoute* DialogHelper::textPromptDialog(WindowContext& context, std::function<void()> onOk,
                                        const QString& message, const QString& title)
{
    VXNavigator* navigator = requireRoot(context, "textPromptDialog");
    if (!navigator)
        return nullptr;
    auto* dialog = new PromptDialog(context, message, title);
    // Presses that reach the route (the barrier, the box) close it, and so
    // does the close icon.
    VXRoute* route = navigator->push(dialog, modal(kDim, true, false));
    QPointer<VXRoute> guard(route);
    QObject::connect(dialog->closeIcon, &QPushButton::clicked, route, [guard] {
        if (guard)
            guard->close();
    });
    QObject::connect(dialog->okButton, &QPushButton::clicked, route, [guard, onOk] {
        if (!guard || !guard->isOpen())
            return;
        guarded("prompt OK", [&] {
            if (onOk)
                onOk();
        });
        if (guard)
            guard->close();
    });
    return route;
}

// Pushes on the navigator it is given, with no lookup of the root, so the spinner can cover one
// navigator's area.
VXRoute* DialogHelper::showLoading(WindowContext& context, VXNavigator& navigator,
                                   const QString& text)
{
    return navigator.push(new LoadingDialog(context, text), modal(kLoadingBarrier, false, true));
}

VXRoute* DialogHelper::linearProgressDialog(WindowContext& context, Observable<double>& progress,
                                            Observable<QString>& status, const QString& title,
                                            std::function<void()> onFinish)
{
    VXNavigator* navigator = requireRoot(context, "linearProgressDialog");
    if (!navigator)
        return nullptr;
    // The dialog takes over onFinish and makes its own connections, so nothing is wired here.
    // Reaching 1.0 does not close the route; onFinish or other code has to do that.
    return navigator->push(
        new LinearProgressDialog(context, progress, status, title, std::move(onFinish)),
        modal(kDim, false, true));
}

int DialogHelper::dismiss(VXNavigator& navigator)
{
    return navigator.popUntilPage();
}

int DialogHelper::dismiss(WindowContext& context)
{
    VXNavigator* navigator = rootNavigator(context);
    // A missing navigator is no error here, as there is nothing to close: the result is 0 and,
    // unlike with requireRoot, no console line is written.
    return navigator ? dismiss(*navigator) : 0;
}

} // namespace velantro
