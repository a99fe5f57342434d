#include "UserRenameWindow.h"

#include "AlertParts.h"
#include "core/common/Guard.h"
#include "core/common/l10n/LineBreaks.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/Toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velantro {

namespace {
constexpr int kCaptionWidth = 130;
constexpr int kFieldWidth = 240;
} // namespace

UserRenameWindow::UserRenameWindow(WindowContext& context, const QString& fieldLabel,
                                   const QString& title, const QString& currentName,
                                   const QString& infoLabel, const QString& infoValue,
                                   std::function<bool(const QString&)> onOk, QWidget* parent)
    : QWidget(parent), m_context(context), m_onOk(std::move(onOk))
{
    setObjectName(QStringLiteral("UserRenameWindow"));
    VXFonts& fonts = VXFonts::instance(context);
    auto* column = alert::cardColumn(this, 440);
    QWidget* card = column->parentWidget();
    column->addWidget(alert::title(title, fonts.size16(), card));
    column->addSpacing(12);
    column->addWidget(alert::divider(card));
    column->addSpacing(20);

    auto* infoRow = new QHBoxLayout;
    infoRow->setSpacing(10);
    auto* info = alert::label(withLineBreakHints(infoLabel), fonts.size14(), alert::kText, card);
    info->setObjectName(QStringLiteral("infoLabel"));
    // Caption columns wide enough for "Clone file number" on one line.
    info->setFixedWidth(kCaptionWidth);
    info->setWordWrap(true);
    m_infoValue = alert::label(infoValue, fonts.size14(), alert::kText, card);
    m_infoValue->setObjectName(QStringLiteral("infoValue"));
    m_infoValue->setFixedWidth(kFieldWidth);
    infoRow->addWidget(info);
    infoRow->addWidget(m_infoValue);
    infoRow->addStretch(1);
    column->addLayout(infoRow);
    column->addSpacing(16);

    auto* editRow = new QHBoxLayout;
    editRow->setSpacing(10);
    auto* caption =
        alert::label(withLineBreakHints(fieldLabel), fonts.size14(), alert::kText, card);
    caption->setObjectName(QStringLiteral("fieldLabel"));
    caption->setFixedWidth(kCaptionWidth);
    caption->setWordWrap(true);
    m_field = alert::nameField(currentName, kNameLength, NameCharacterSet::nameSet,
                               QSize(kFieldWidth, 50), fonts.size14(), card);
    m_field->setObjectName(QStringLiteral("name"));
    editRow->addWidget(caption);
    editRow->addWidget(m_field);
    editRow->addStretch(1);
    column->addLayout(editRow);
    column->addSpacing(10);
    m_hint = alert::label(QString(), fonts.size12(), alert::kDimText, card);
    m_hint->setObjectName(QStringLiteral("hint"));
    column->addWidget(m_hint);
    column->addSpacing(24);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(15);
    buttons->addSpacing(160);
    buttons->addStretch(1);
    const alert::ButtonPair pair =
        alert::buttonPair(buttons, QSize(86, 40), QSize(86, 40), fonts.size14(), card);
    m_cancel = pair.cancel;
    m_ok = pair.ok;
    m_ok->setObjectName(QStringLiteral("okButton"));
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_route)
            m_route->close();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { okPressed(); });
    alert::followLocale(context, this, [this] {
        m_hint->setText(alert::lengthHint(m_context, kNameLength));
        m_cancel->setText(vxTr(m_context, QStringLiteral("Cancel")));
        m_ok->setText(vxTr(m_context, QStringLiteral("OK")));
    });
}

void UserRenameWindow::okPressed()
{
    if (m_done)
        return;
    const QString name = m_field->text();
    if (name.isEmpty()) {
        ExToast::showToast(m_context, alert::lengthHint(m_context, kNameLength));
        return;
    }
    // Stays false when the callback is empty or refuses the name, and then the window remains
    // open.
    bool sent = false;
    guarded("rename window OK", [&] { sent = m_onOk && m_onOk(name); });
    if (!sent)
        return;
    // Set before closing, so a further OK press cannot send the name twice.
    m_done = true;
    if (m_route)
        m_route->close();
}

} // namespace velantro
