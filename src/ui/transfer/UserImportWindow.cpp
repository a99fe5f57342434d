#include "UserImportWindow.h"

#include "AlertParts.h"
#include "SlotChecklist.h"
#include "VXAlertWidget.h"
#include "core/common/Console.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/model/VXModelManagerCenter.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/FileChooser.h"
#include "ui/widgets/List_checkBox.h"
#include "ui/widgets/Toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velantro {

namespace {

const QString kTooManySlots =
    QStringLiteral("The selected locations are already more than the IR files your selected.");

// The row count comes from the same rule as the size of the selection, so a row's number is its
// slot number. A slot without a known name gets an empty label: with 20 slots and 5 names, rows 5
// to 19 are blank but can still be ticked.
QStringList slotNames(WindowContext& context, ImportKind kind)
{
    const VXModelManagerCenter& center = VXModelManagerCenter::sharedInstance(context);
    const int count = file_select::userImportRules(kind).slotCount;
    QStringList names;
    // Always every slot, whether or not the pedal's names have arrived.
    for (int i = 0; i < count; ++i) {
        if (kind == ImportKind::IR)
            names << (i < center.userIRList.size() ? center.userIRList[i].name : QString());
        else
            names << (i < center.userCloneList.size() ? center.userCloneList[i].name : QString());
    }
    return names;
}

// A refused choice, titled with what was being imported.
void refuse(WindowContext& context, ImportKind kind, const QString& message)
{
    DialogWarningOptions options;
    options.confirmTitle = vxTr(context, QStringLiteral("OK"));
    DialogHelper::showWarningDialog(context, message, {}, vxTr(context, ImportUi::title(kind)),
                                    options);
}

} // namespace

void UserImportWindow::open(WindowContext& context, ImportKind kind, std::optional<int> slot)
{
    VXNavigator* navigator = rootNavigator(context);
    if (!navigator) {
        consoleLine(QStringLiteral("import window: the window's navigator has not been built"));
        return;
    }
    QPointer<VXRoute> loading = DialogHelper::showLoading(context, *navigator);
    const QString extension = file_select::userImportRules(kind).extension;
    const auto request = FileChooserRequest::files(
        QString(), {QStringLiteral("*.%1 *.%2").arg(extension, extension.toUpper())});
    FileChooser::instance(context).choose(
        navigator->host(), request, [&context, kind, slot, loading](const QStringList& chosen) {
            if (loading)
                loading->close();
            if (chosen.isEmpty())
                return;
            consoleLine(QStringLiteral("Chose file:") + chosen.join(QStringLiteral(", ")));
            file_select::UserImportChoice files = file_select::readUserImportChoice(kind, chosen);
            if (!files.refusalKey.isEmpty()) {
                refuse(context, kind, vxTr(context, files.refusalKey) + files.refusalDetail);
                return;
            }
            if (!files.accepted())
                return;
            auto* window = new UserImportWindow(context, kind, std::move(files), slot);
            alert::RouteLook look;
            look.barrier = QColor(0, 0, 0, 222);
            if (VXRoute* route = alert::push(context, window, look))
                window->setRoute(route);
        });
}

UserImportWindow::UserImportWindow(WindowContext& context, ImportKind kind,
                                   file_select::UserImportChoice files, std::optional<int> slot,
                                   QWidget* parent)
    : QWidget(parent), m_context(context), m_kind(kind), m_files(std::move(files)),
      m_selection(file_select::userImportRules(kind).slotCount, int(m_files.paths.size()),
                  slot ? QList<int>{*slot} : QList<int>{})
{
    setObjectName(QStringLiteral("UserImportWindow"));
    VXFonts& fonts = VXFonts::instance(context);
    auto* column = alert::cardColumn(this, 450 + 60);
    QWidget* card = column->parentWidget();
    m_title = alert::label(QString(), fonts.size16(), alert::kText, card, QFont::Bold);
    m_title->setObjectName(QStringLiteral("title"));
    column->addWidget(m_title);
    column->addSpacing(10);
    m_header = alert::label(QString(), fonts.size14(), alert::kText, card);
    m_header->setObjectName(QStringLiteral("header"));
    column->addWidget(m_header);
    column->addSpacing(10);
    column->addWidget(alert::divider(card));
    column->addSpacing(10);
    m_rows = new SlotChecklist(
        context, slotNames(context, kind), 300, 1,
        [this](int i, bool ticked) { toggled(i, ticked); }, card);
    // 400 high, less in a window too short for the whole card (the list
    // scrolls), never so much that it runs under the buttons.
    m_rows->setPreferredHeight(400);
    m_rows->setMinimumHeight(120);
    m_rows->setMaximumHeight(400);
    column->addWidget(m_rows);
    column->addSpacing(20);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    m_allSelect = alert::allSelectBox(
        context,
        [this] {
            consoleLine(QStringLiteral("files: %1").arg(m_selection.files()));
            m_selection.toggleAllSelect();
            redraw();
        },
        card);
    buttons->addWidget(m_allSelect);
    buttons->addStretch(1);
    const alert::ButtonPair pair =
        alert::buttonPair(buttons, QSize(100, 40), QSize(100, 40), fonts.size14(), card);
    m_cancel = pair.cancel;
    m_import = pair.ok;
    m_import->setObjectName(QStringLiteral("importButton"));
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_route)
            m_route->close();
    });
    connect(m_import, &QPushButton::clicked, this, [this] { importPressed(); });
    alert::followLocale(context, this, [this] {
        m_title->setText(vxTr(m_context, ImportUi::title(m_kind)));
        m_cancel->setText(vxTr(m_context, QStringLiteral("Cancel")));
        m_import->setText(vxTr(m_context, QStringLiteral("Import")));
        if (auto* text = m_allSelect->findChild<QLabel*>(QStringLiteral("title")))
            text->setText(vxTr(m_context, QStringLiteral("All Select")));
        redraw();
    });
}

// A refused tick brings up a toast; the redraw then puts the row back to the state of the
// selection.
void UserImportWindow::toggled(int index, bool ticked)
{
    if (!m_selection.setTicked(index, ticked))
        ExToast::showWarningToast(m_context, vxTr(m_context, kTooManySlots));
    redraw();
}

// Starts the import at most once per window. The order matters: lock the button, reset the shared
// progress, show it, then start the job that reports to it.
void UserImportWindow::importPressed()
{
    if (m_started || !m_selection.canImport())
        return;
    // It is not reset in this code, so Import stays disabled until the window closes, even when a
    // language change redraws it.
    m_started = true;
    redraw();
    VXModelManagerCenter& center = VXModelManagerCenter::sharedInstance(m_context);
    const bool ir = m_kind == ImportKind::IR;
    Observable<double>& progress = ir ? center.irImportProgress : center.cloneImportProgress;
    Observable<QString>& status = ir ? center.irImportStatus : center.cloneImportStatus;
    // The observables are shared and may still hold the last import's values, so they are reset
    // before the progress window reads them. Three files start at "0/3".
    progress.set(0.0);
    status.set(QStringLiteral("0/%1").arg(m_files.paths.size()));
    m_progress = VXAlertWidget::getProgressAlert(
        m_context, vxTr(m_context, ImportUi::title(m_kind)), status, progress);
    // Both routes are captured by value, so the function does not need this window to be alive
    // when it is called. It closes the progress window first and then this one, skipping a route
    // that is null.
    ImportWindows windows{[progressRoute = m_progress, self = m_route] {
        if (progressRoute)
            progressRoute->close();
        if (self)
            self->close();
    }};
    const QList<int> locations = m_selection.locations();
    // The two starts take the same places, paths and names; only the IR import is also given the
    // file data read when the files were chosen.
    if (ir)
        center.MODELMNAGE_StartIrImport(locations, m_files.paths, m_files.datas, m_files.names,
                                        std::move(windows));
    else
        center.MODELMNAGE_StartCLONEImport(locations, m_files.paths, m_files.names,
                                           std::move(windows));
}

// Derives the header, rows, box and button from the selection, so it has to be called after every
// change to it or to m_started. One slot selected for four files reads "(1 / 4)".
void UserImportWindow::redraw()
{
    m_header->setText(
        vxTr(m_context, QStringLiteral("Select Location")) +
        QStringLiteral(" (%1 / %2)").arg(m_selection.selectedCount()).arg(m_selection.files()));
    m_rows->show(m_selection);
    m_allSelect->setSelected(m_selection.allSelect());
    m_import->setEnabled(!m_started && m_selection.canImport());
}

} // namespace velantro
