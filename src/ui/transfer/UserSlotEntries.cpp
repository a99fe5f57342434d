#include "UserSlotEntries.h"

#include "VXAlertWidget.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/common.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXPicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace velantro::user_slots {

namespace {

constexpr qint64 kIrModule = 6;
constexpr qint64 kCloneModule = 11;

// Translation keys rather than finished texts; callers pass them through vxTr when a window opens,
// so they follow the current language.
struct KindTexts {
    QString rename;
    QString fieldLabel;
    QString infoLabel;
    QString overwrite;
};

const KindTexts& textsOf(ImportKind kind)
{
    static const KindTexts ir{QStringLiteral("Rename IR"), QStringLiteral("IR file name"),
                              QStringLiteral("IR file number"),
                              QStringLiteral("This operation will overwrite the currently selected "
                                             "IR file. Do you want to continue?")};
    static const KindTexts clone{
        QStringLiteral("Rename Clone"), QStringLiteral("Clone file name"),
        QStringLiteral("Clone file number"),
        QStringLiteral("This operation will overwrite the currently selected Clone file. Do you "
                       "want to continue?")};
    return kind == ImportKind::IR ? ir : clone;
}

// Finds the name that the rename field starts with. A slot past the end of the list gives an empty
// name, so the window can still open when the list is short.
QString currentName(WindowContext& context, ImportKind kind, int slot)
{
    const VXModelManagerCenter& center = VXModelManagerCenter::sharedInstance(context);
    if (kind == ImportKind::IR)
        return slot < center.userIRList.size() ? center.userIRList[slot].name : QString();
    return slot < center.userCloneList.size() ? center.userCloneList[slot].name : QString();
}

// The module's colours: the half-bright one frames the import button, the
// full one writes its label, so the button reads as the live entry point it
// is rather than as a disabled one.
QColor importColour(qint64 moduleId, bool full)
{
    const QList<quint32> colours =
        getProgressColor(moduleId == kIrModule ? QStringLiteral("IR") : QStringLiteral("CLONE"));
    if (colours.isEmpty())
        return QColor(0xFFCCCCCC);
    return QColor::fromRgba(full ? colours.last() : colours.first());
}

// One entry of the clone menu: a 20 x 20 icon and the label, 48 high.
QPushButton* menuEntry(WindowContext& context, const QString& icon, const QString& key,
                       std::function<void()> action, QWidget* parent = nullptr)
{
    auto* entry = new QPushButton(parent);
    entry->setObjectName(key);
    entry->setFixedHeight(48);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 4px; }"
                       "QPushButton:hover { background: #2C2D2F; }"));
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    auto* picture = new QLabel(entry);
    picture->setFixedSize(20, 20);
    vxShowPicture(picture, icon, QSize(20, 20), QColor(0xFFCCCCCC));
    auto* text = new QLabel(vxTr(context, key), entry);
    text->setObjectName(QStringLiteral("label"));
    text->setTextFormat(Qt::PlainText);
    text->setFont(vxFont(VXFonts::instance(context).size14()));
    text->setStyleSheet(QStringLiteral("color: #CCCCCC; background: transparent;"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);
    row->addWidget(text, 1);
    QObject::connect(entry, &QPushButton::clicked, entry, [action = std::move(action)] {
        guarded("clone menu entry", [&] { action(); });
    });
    return entry;
}

} // namespace

QString slotNumberText(int slot)
{
    // Slot 0 gives "01" and slot 19 gives "20"; the width of 2 pads with a zero and does not cut
    // longer numbers.
    return QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
}

std::optional<int> cloneSlotOf(qint64 fxid)
{
    // The subtraction and the range test run in 64 bits, and only a value known to be in range is
    // narrowed to int. The id kFirstUserCloneAlgorithm + 3 gives slot 3; kFirstUserCloneAlgorithm
    // + kUserCloneCount is one too far and gives none.
    const qint64 slot = fxid - wire::kFirstUserCloneAlgorithm;
    if (slot < 0 || slot >= wire::kUserCloneCount)
        return std::nullopt;
    return int(slot);
}

QPushButton* createImportButton(WindowContext& context, qint64 moduleId, QWidget* parent)
{
    if (moduleId != kIrModule && moduleId != kCloneModule)
        return nullptr;
    const ImportKind kind = moduleId == kIrModule ? ImportKind::IR : ImportKind::Clone;
    auto* button = new QPushButton(vxTr(context, ImportUi::title(kind)), parent);
    button->setObjectName(QStringLiteral("importButton"));
    button->setFixedSize(160, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(vxFont(VXFonts::instance(context).size14()));
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: #333333; border: 1px solid %2;"
                       " border-radius: 4px; color: %1; }"
                       "QPushButton:hover { background: #3C3C3C; border-color: %1; }")
            .arg(importColour(moduleId, true).name(QColor::HexRgb),
                 importColour(moduleId, false).name(QColor::HexArgb)));
    QObject::connect(
        &VXLocalizations::instance(context), &VXLocalizations::localeChanged, button,
        [&context, button, kind] { button->setText(vxTr(context, ImportUi::title(kind))); });
    QObject::connect(button, &QPushButton::clicked, button, [&context, kind] {
        VXAlertWidget::getUserImportView(context, kind, std::nullopt);
    });
    return button;
}

VXRoute* askImportInto(WindowContext& context, ImportKind kind, int slot)
{
    DialogWarningOptions options;
    options.onCancel = [] {};
    return DialogHelper::showWarningDialog(
        context, vxTr(context, textsOf(kind).overwrite),
        [&context, kind, slot] { VXAlertWidget::getUserImportView(context, kind, slot); },
        vxTr(context, ImportUi::title(kind)), std::move(options));
}

VXRoute* openRename(WindowContext& context, ImportKind kind, int slot,
                    std::function<void()> afterSent)
{
    const KindTexts& texts = textsOf(kind);
    return VXAlertWidget::getIRReName(
        context, vxTr(context, texts.fieldLabel), vxTr(context, texts.rename),
        currentName(context, kind, slot), vxTr(context, texts.infoLabel), slotNumberText(slot),
        [&context, kind, slot, afterSent](const QString& name) {
            // The connection is looked up when OK is pressed, not when the window opens, so what
            // counts is the state at that moment.
            auto* control = context.findConnection<VXModelPresetControl>();
            const bool sent =
                control && (kind == ImportKind::IR ? control->renameUserIr(slot, name)
                                                   : control->renameUserClone(slot, name));
            // A missing control and a refused rename are reported alike; returning false makes
            // okPressed leave the window open.
            if (!sent) {
                ExToast::showWarningToast(context,
                                          vxTr(context, QStringLiteral("No Device Connected")));
                return false;
            }
            if (afterSent)
                afterSent();
            ExToast::showToast(context, vxTr(context, QStringLiteral("Rename Success")));
            return true;
        });
}

QList<QWidget*> cloneMenuEntries(WindowContext& context, VXRoute& menu, qint64 fxid,
                                 std::function<void()> afterRename)
{
    const std::optional<int> slot = cloneSlotOf(fxid);
    if (!slot)
        return {};
    // The menu may already be gone when an entry's action runs, hence a guarded pointer instead of
    // the reference.
    QPointer<VXRoute> route(&menu);
    const int r = *slot;
    auto closeMenu = [route] {
        if (route)
            route->close();
    };
    // The entries have no parent yet, so the caller has to place them in a widget that takes
    // ownership.
    return {
        menuEntry(context, QStringLiteral("assets/image/common/dropdown_icon_import.png"),
                  QStringLiteral("Import Clone"),
                  [&context, closeMenu, r] {
                      closeMenu();
                      askImportInto(context, ImportKind::Clone, r);
                  }),
        menuEntry(context, QStringLiteral("assets/image/common/dropdown_icon_rename.png"),
                  QStringLiteral("Rename Clone"),
                  [&context, closeMenu, r, afterRename] {
                      closeMenu();
                      openRename(context, ImportKind::Clone, r, afterRename);
                  }),
    };
}

} // namespace velantro::user_slots
