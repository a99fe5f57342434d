#include "ImportDestinationWindow.h"

#include "AlertParts.h"
#include "SlotChecklist.h"
#include "core/common/Guard.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/List_checkBox.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/VXPicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace velantro {

namespace {
const QString kTooMany =
    QStringLiteral("The selected locations are already more than the preset files your selected.");
} // namespace

ImportDestinationWindow::ImportDestinationWindow(WindowContext& context,
                                                 const QStringList& rowLabels,
                                                 const QList<int>& preselected, int files,
                                                 std::function<void(const QList<int>&)> onImport,
                                                 QWidget* parent)
    : QWidget(parent), m_context(context),
      m_selection(int(rowLabels.size()), files, preselected,
                  file_select::SlotSelection::AllSelectMode::userOnly),
      m_onImport(std::move(onImport))
{
    setObjectName(QStringLiteral("ImportDestinationWindow"));
    VXFonts& fonts = VXFonts::instance(context);
    auto* column = alert::cardColumn(this, 410);
    QWidget* card = column->parentWidget();

    auto* titleRow = new QHBoxLayout;
    m_title = alert::label(QString(), fonts.size16(), alert::kText, card, QFont::Bold);
    m_title->setObjectName(QStringLiteral("title"));
    titleRow->addWidget(m_title, 1);
    m_close = new QPushButton(card);
    m_close->setObjectName(QStringLiteral("closeIcon"));
    m_close->setFixedSize(24, 24);
    m_close->setIconSize(QSize(24, 24));
    m_close->setIcon(vxIcon(QStringLiteral("assets/image/common/btn_close.png"), QSize(24, 24)));
    m_close->setFlat(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"));
    titleRow->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    column->addSpacing(12);
    m_header = alert::label(QString(), fonts.size14(), alert::kText, card);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setWordWrap(true);
    column->addWidget(m_header);
    column->addSpacing(12);

    auto* box = new QFrame(card);
    box->setObjectName(QStringLiteral("rowBox"));
    box->setFixedSize(350, 300);
    box->setStyleSheet(QStringLiteral("QFrame#rowBox { border: 1px solid #3A3A3A; border-radius: "
                                      "4px; background: transparent; }"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(1, 1, 1, 1);
    m_rows = new SlotChecklist(
        context, rowLabels, 250, 5, [this](int i, bool ticked) { toggled(i, ticked); }, box);
    boxLayout->addWidget(m_rows);
    column->addWidget(box);
    column->addSpacing(20);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(15);
    m_allSelect = alert::allSelectBox(
        context,
        [this] {
            m_selection.toggleAllSelect();
            redraw();
        },
        card);
    buttons->addWidget(m_allSelect);
    buttons->addStretch(1);
    const alert::ButtonPair pair =
        alert::buttonPair(buttons, QSize(86, 40), QSize(90, 40), fonts.size14(), card);
    m_cancel = pair.cancel;
    m_import = pair.ok;
    m_import->setObjectName(QStringLiteral("importButton"));
    column->addLayout(buttons);

    connect(m_import, &QPushButton::clicked, this, [this] { importPressed(); });
    alert::followLocale(context, this, [this] {
        m_title->setText(vxTr(m_context, QStringLiteral("Import Preset")));
        m_cancel->setText(vxTr(m_context, QStringLiteral("Cancel")));
        m_import->setText(vxTr(m_context, QStringLiteral("Import")));
        if (auto* text = m_allSelect->findChild<QLabel*>(QStringLiteral("title")))
            text->setText(vxTr(m_context, QStringLiteral("All Select")));
        redraw();
    });
}

void ImportDestinationWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_scrolled)
        return;
    // Set on the first show, so that hiding and showing the window again keeps the position the
    // user scrolled to.
    m_scrolled = true;
    // After the first layout, so that the scroll range is known.
    QTimer::singleShot(0, this, [this] {
        if (const auto first = m_selection.firstTicked())
            m_rows->verticalScrollBar()->setValue(m_rows->offsetOf(*first));
    });
}

// The selection may refuse a tick, which brings up the toast. The redraw follows in both cases, so
// that the pressed row ends up showing what the selection holds.
void ImportDestinationWindow::toggled(int index, bool ticked)
{
    if (!m_selection.setTicked(index, ticked))
        ExToast::showWarningToast(m_context, vxTr(m_context, kTooMany));
    redraw();
}

// An unusable selection ends the press silently, while too many ticked places are explained in a
// dialog. In both cases the callback stays in place and the user can correct the choice and press
// again.
void ImportDestinationWindow::importPressed()
{
    if (!m_selection.canImport())
        return;
    if (m_selection.tooManyTicked()) {
        DialogHelper::textPromptDialog(m_context, {}, vxTr(m_context, kTooMany),
                                       vxTr(m_context, QStringLiteral("Warning")));
        return;
    }
    // The caller's import runs once; it closes this window when it ends.
    m_import->setEnabled(false);
    // Moving the callback into a local keeps it alive while it runs, even if it deletes this
    // window. The member is then cleared explicitly, since a moved-from std::function has no
    // guaranteed state and redraw tests it.
    auto onImport = std::move(m_onImport);
    m_onImport = nullptr;
    guarded("import destination", [&] {
        if (onImport)
            onImport(m_selection.locations());
    });
}

// Brings the widgets into line with the selection. With two places selected for three files the
// header ends in "(2 / 3)".
void ImportDestinationWindow::redraw()
{
    m_header->setText(
        vxTr(m_context, QStringLiteral("Select Preset import Location")) +
        QStringLiteral(" (%1 / %2)").arg(m_selection.selectedCount()).arg(m_selection.files()));
    m_rows->show(m_selection);
    m_allSelect->setSelected(m_selection.allSelect());
    // After Import was pressed the callback is gone, so a later redraw, for instance on a language
    // change, leaves the button disabled.
    if (m_onImport)
        m_import->setEnabled(m_selection.canImport());
}

} // namespace velantro
