#include "AlertParts.h"

#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/l10n/VXLocalizations.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/List_checkBox.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXNameValidator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace velantro::alert {

Card::Card(QWidget* parent, QColor fill, int radius)
    : QWidget(parent), m_fill(fill), m_radius(radius)
{
}

// Only the rounded shape is filled; the corners outside it stay unpainted and show what lies
// behind the card.
void Card::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

// The window must not have a layout yet, since this installs one. The side margins take 60 pixels,
// so a card 400 wide leaves 340 for the rows.
QVBoxLayout* cardColumn(QWidget* window, int width)
{
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new Card(window);
    card->setFixedWidth(width);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(30, 20, 30, 24);
    column->setSpacing(0);
    return column;
}

QLabel* title(const QString& text, int pixelSize, QWidget* parent)
{
    auto* l = label(text, pixelSize, kText, parent, QFont::Bold);
    l->setObjectName(QStringLiteral("title"));
    l->setWordWrap(true);
    return l;
}

// Both buttons come back without text or connections; the caller adds these.
ButtonPair buttonPair(QHBoxLayout* row, QSize cancelSize, QSize okSize, int pixelSize,
                      QWidget* parent)
{
    ButtonPair pair;
    pair.cancel = new ImageTextButton(kCancelImage, cancelSize, kText, pixelSize, parent);
    pair.cancel->setObjectName(QStringLiteral("cancelButton"));
    pair.ok = new ImageTextButton(kOkImage, okSize, kGold, pixelSize, parent);
    row->addWidget(pair.cancel);
    row->addWidget(pair.ok);
    return pair;
}

List_checkBox* allSelectBox(WindowContext& context, std::function<void()> pressed, QWidget* parent)
{
    // The new check state is dropped: the caller is told only of the press and has to work out the
    // selection itself.
    auto* box = new List_checkBox(
        context, false, [pressed = std::move(pressed)](bool) { pressed(); }, QString(), 120,
        parent);
    box->setObjectName(QStringLiteral("allSelect"));
    box->layout()->setContentsMargins(0, 0, 0, 0);
    return box;
}

QLabel* label(const QString& text, int pixelSize, QColor color, QWidget* parent,
              QFont::Weight weight)
{
    auto* l = new QLabel(text, parent);
    // Without this, QLabel guesses the format, and a name that looks like rich text would be
    // rendered instead of shown as typed.
    l->setTextFormat(Qt::PlainText);
    l->setFont(vxFont(pixelSize, weight));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    return l;
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("divider"));
    line->setFixedHeight(1);
    // A plain QWidget does not fill itself with its palette's Window colour unless this is on; the
    // line would be invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(0xFF3A3A3A));
    line->setPalette(palette);
    return line;
}

QLineEdit* nameField(const QString& text, int maxLength, NameCharacterSet characters, QSize size,
                     int pixelSize, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setFixedSize(size);
    field->setFont(vxFont(pixelSize));
    // The name as given first: the rules apply to what the user changes.
    field->setText(text);
    // QLineEdit cuts an insertion to the room left before the validator
    // sees it, so a long paste keeps its first characters, then is filtered.
    field->setMaxLength(maxLength);
    field->setValidator(new VXNameValidator(maxLength, characters, field));
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: #2A2A2A; color: #CCCCCC; border: 1px solid #3A3A3A;"
                       " border-radius: 4px; padding: 0 8px; }"
                       "QLineEdit:focus { border: 1px solid #F4B755; }"));
    return field;
}

QString lengthHint(WindowContext& context, int maxLength)
{
    return vxTr(context, QStringLiteral("Max. ")) + QString::number(maxLength) +
           vxTr(context, QStringLiteral("characters"));
}

VXRoute* push(WindowContext& context, QWidget* content, const RouteLook& look)
{
    VXNavigator* navigator = rootNavigator(context);
    if (!navigator) {
        consoleLine(QStringLiteral("transfer window: the window's navigator has not been built"));
        delete content;
        return nullptr;
    }
    VXRouteOptions options;
    options.barrierColor = look.barrier;
    options.barrierDismissible = look.closedOutside;
    options.refuseBack = look.refuseBack;
    options.enterMs = 150;
    return navigator->push(content, options);
}

// Runs the callback once at once, so the widgets it writes to must already exist. The owner is the
// connection's context: when it is destroyed the calls stop, so the callback may use the owner's
// members.
void followLocale(WindowContext& context, QObject* owner, std::function<void()> retranslate)
{
    guarded("transfer window texts", [&] { retranslate(); });
    QObject::connect(&VXLocalizations::instance(context), &VXLocalizations::localeChanged, owner,
                     [retranslate] { guarded("transfer window texts", [&] { retranslate(); }); });
}

} // namespace velantro::alert
