#include "PresetRenameWindow.h"

#include "AlertParts.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velantro {

PresetRenameWindow::PresetRenameWindow(WindowContext& context, const QString& nameLabel,
                                       const QString& title, const QString& name,
                                       const QString& style, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PresetRenameWindow"));
    VXFonts& fonts = VXFonts::instance(context);
    auto* column = alert::cardColumn(this, 420);
    QWidget* card = column->parentWidget();
    column->addWidget(alert::title(title, fonts.size16(), card));
    column->addSpacing(12);
    column->addWidget(alert::divider(card));
    column->addSpacing(20);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(16);
    auto* nameCaption = alert::label(nameLabel, fonts.size14(), alert::kText, card);
    nameCaption->setObjectName(QStringLiteral("nameLabel"));
    auto* styleCaption = alert::label(QString(), fonts.size14(), alert::kText, card);
    rows->addWidget(nameCaption, 0, 0);
    rows->addWidget(styleCaption, 1, 0);
    m_name = alert::nameField(name, kNameLength, NameCharacterSet::presetText, QSize(250, 50),
                              fonts.size14(), card);
    m_name->setObjectName(QStringLiteral("name"));
    m_style = alert::nameField(style, kStyleLength, NameCharacterSet::presetText, QSize(250, 50),
                               fonts.size14(), card);
    m_style->setObjectName(QStringLiteral("style"));
    rows->addWidget(m_name, 0, 1);
    rows->addWidget(m_style, 1, 1);
    rows->setColumnStretch(2, 1);
    column->addLayout(rows);
    column->addSpacing(30);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(15);
    buttons->addStretch(1);
    const alert::ButtonPair pair =
        alert::buttonPair(buttons, QSize(86, 40), QSize(86, 40), fonts.size14(), card);
    m_cancel = pair.cancel;
    m_ok = pair.ok;
    m_ok->setObjectName(QStringLiteral("okButton"));
    column->addLayout(buttons);

    alert::followLocale(context, this, [=, &context, this] {
        styleCaption->setText(vxTr(context, QStringLiteral("Style")));
        m_cancel->setText(vxTr(context, QStringLiteral("Cancel")));
        m_ok->setText(vxTr(context, QStringLiteral("OK")));
    });
}

} // namespace velantro
