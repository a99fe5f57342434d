#include "VXFWUpdateBody.h"

#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXBorderTextWidget.h"
#include "ui/widgets/VXPicture.h"
#include "ui/widgets/selectFirmware.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velantro {

namespace {

const QString kPlateStyle = QStringLiteral(
    "QPushButton { background: #444547; color: #CCCCCC; border: none; border-radius: 2px; }"
    "QPushButton:hover { background: #4E4F52; }"
    "QPushButton:pressed { background: #5E6063; }");
const QString kHelpKey = QStringLiteral(
    "1. Turn the power off while keeping USB connection and power jack connected.\n2. Hold the "
    "footswitch \"BANK -\" and \"BANK +\" along with the MENU knob; and turn the power on.\n3. "
    "Launch software and click \"Update\" button.Browse and choose your firmware file.Wait till it "
    "is finished, restart your device, and DONE!");
const QString kWarningKey =
    QStringLiteral("Please check the file path you want to update and try again. ");

// The chosen path on its plate, 10 px in from the left and cut with an
// ellipsis at its end when it does not fit. Painted as plain text.
class PathField : public QWidget {
public:
    explicit PathField(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(30);
        setFont(vxFont(13));
    }

    void setPath(const QString& path)
    {
        // The full path is kept and shortened only when shown, so a wider field reveals more of it
        // without a new call.
        m_path = path;
        setToolTip(QString()); // a path is never rich text; no tooltip parsing
        update();
    }

    QString shown() const
    {
        // Leaves 10 px free on both sides: a field 300 px wide has 280 px for text. The lower
        // limit of 0 covers a field narrower than 20 px, as before the first layout.
        return fontMetrics().elidedText(m_path, Qt::ElideRight, std::max(0, width() - 20));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(0xFF444547));
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
        painter.setPen(QColor::fromRgba(0xFFCCCCCC));
        painter.drawText(QRect(10, 0, width() - 20, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         shown());
    }

private:
    QString m_path;
};

} // namespace

VXFWUpdateBody::VXFWUpdateBody(WindowContext& context, QWidget* parent)
    : VXSubWindowPage(parent), m_context(context)
{
    setObjectName(QStringLiteral("VXFWUpdateBody"));

    // Group "Update".
    auto* updateInner = new QWidget;
    auto* updateColumn = new QVBoxLayout(updateInner);
    updateColumn->setContentsMargins(20, 12, 20, 12);
    updateColumn->setSpacing(0);
    m_prompt = new QLabel(updateInner);
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setFixedHeight(30);
    m_prompt->setFont(vxFont(13));
    updateColumn->addWidget(m_prompt);

    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(10);
    auto* field = new PathField(updateInner);
    field->setObjectName(QStringLiteral("firmwarePath"));
    m_pathField = field;
    pathRow->addWidget(field, 1);
    m_browse = new QPushButton(updateInner);
    m_browse->setObjectName(QStringLiteral("firmwareBrowse"));
    m_browse->setFixedSize(30, 30);
    m_browse->setStyleSheet(kPlateStyle);
    m_browse->setIcon(
        vxIcon(QStringLiteral("assets/image/settings/settings_icon_brow.png"), QSize(22, 22)));
    m_browse->setIconSize(QSize(22, 22)); // inset by 4 on the 30 px plate
    m_browse->setCursor(Qt::PointingHandCursor);
    pathRow->addWidget(m_browse);
    updateColumn->addLayout(pathRow);
    updateColumn->addSpacing(10);

    m_update = new QPushButton(updateInner);
    m_update->setObjectName(QStringLiteral("firmwareUpdate"));
    m_update->setFixedSize(120, 30);
    m_update->setStyleSheet(kPlateStyle);
    m_update->setFont(vxFont(13));
    m_update->setCursor(Qt::PointingHandCursor);
    updateColumn->addWidget(m_update, 0, Qt::AlignRight);
    m_updateBox = new VXBorderTextWidget(QString(), updateInner, this);

    // Group "Cannot update the firmware?".
    auto* helpInner = new QWidget;
    auto* helpColumn = new QVBoxLayout(helpInner);
    helpColumn->setContentsMargins(8, 8, 8, 8);
    helpColumn->setSpacing(10);
    auto* picture = new QLabel(helpInner);
    picture->setObjectName(QStringLiteral("firmwarePicture"));
    vxShowPicture(picture, QStringLiteral("assets/image/settings/settings_img_firmware.png"),
                  QSize(260, 150));
    helpColumn->addWidget(picture, 0, Qt::AlignLeft);
    m_help = new QLabel(helpInner);
    m_help->setObjectName(QStringLiteral("firmwareHelp"));
    m_help->setTextFormat(Qt::PlainText);
    m_help->setWordWrap(true);
    m_help->setFont(vxFont(13));
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    helpColumn->addWidget(m_help, 1);
    m_helpBox = new VXBorderTextWidget(QString(), helpInner, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(15);
    column->addWidget(m_updateBox);
    column->addWidget(m_helpBox);
    column->addStretch(1);

    connect(m_browse, &QPushButton::clicked, this,
            [this] { guarded("firmware browse", [this] { browse(); }); });
    connect(m_update, &QPushButton::clicked, this,
            [this] { guarded("firmware update", [this] { update(); }); });
    connect(&VXLocalizations::instance(m_context), &VXLocalizations::localeChanged, this,
            [this] { retranslate(); });
    retranslate();
}

QString VXFWUpdateBody::shownPath() const
{
    // The cast holds because m_pathField is set once, in the constructor, to a PathField. Storing
    // another kind of widget there would break it and the one in browse().
    return static_cast<PathField*>(m_pathField)->shown();
}

void VXFWUpdateBody::retranslate()
{
    m_updateBox->setTitle(vxTr(m_context, QStringLiteral("Update")));
    m_helpBox->setTitle(vxTr(m_context, QStringLiteral("Cannot update the firmware？")));
    m_prompt->setText(vxTr(m_context, QStringLiteral("Please select the firmware file (.bin).")));
    // The browse button shows only an icon: its tip says what it is for.
    m_browse->setToolTip(m_prompt->text());
    m_update->setText(vxTr(m_context, QStringLiteral("Update")));
    m_help->setText(vxTr(m_context, kHelpKey));
}

// Shows the loading dialog if there is a root navigator, then starts the selection. The outcome is
// handled in the callback, so m_path still holds the previous choice when this returns.
void VXFWUpdateBody::browse()
{
    if (VXNavigator* navigator = rootNavigator(m_context))
        DialogHelper::showLoading(m_context, *navigator);
    // The page may be destroyed before the callback runs. The QPointer then reads as null, and the
    // callback leaves without touching the page or its context.
    QPointer<VXFWUpdateBody> self(this);
    selectFirmware(m_context, this, [self](std::optional<QString> path) {
        if (!self)
            return;
        // The loading dialog goes first, before a warning may be opened below.
        DialogHelper::dismiss(self->m_context);
        // No path clears an earlier choice, so that "Update" cannot send a file the user has since
        // replaced with a failed selection. The field is set from the same value and stays in step
        // with m_path.
        self->m_path = path.value_or(QString());
        static_cast<PathField*>(self->m_pathField)->setPath(self->m_path);
        if (!path)
            self->showWarning();
    });
}

// Hides QWidget::update(), so an unqualified update() in this class starts the hand-over and does
// not schedule a repaint. PathField has no such method, and its own update() does repaint.
void VXFWUpdateBody::update()
{
    if (m_path.isEmpty()) {
        showWarning();
        return;
    }
    // The path goes out as a message argument, and the page keeps it, so a second click sends the
    // same path again.
    VXMultiWindowManager::notificationMainWindow(m_context, window_messages::fwUpdate, m_path);
}

// Used both for a selection that gave no path and for "Update" without one.
void VXFWUpdateBody::showWarning()
{
    // Both buttons only close it.
    DialogWarningOptions options;
    // The same root navigator that browse() uses for the loading dialog.
    options.navigator = rootNavigator(m_context);
    options.onCancel = [] {};
    DialogHelper::showWarningDialog(
        m_context, vxTr(m_context, kWarningKey), [] {},
        vxTr(m_context, QStringLiteral("Firmware Update")), options);
}

} // namespace velantro
