#include "FootswitchContent.h"

#include "core/common/common.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/VXAppFont.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velantro {

namespace {

constexpr int kRowTap = 0;
constexpr int kRowHold = 1;
constexpr int kRowPair = 2;
constexpr int kRowLabelWidth = 56;
// Codes above the menu positions stand for a stored function the menu does
// not offer; the box shows its name.
constexpr int kStoredOffset = 1000;

// The LED dot: a small filled circle with a thin grey ring, so a dark LED
// colour ("None") still shows as a dot on the dark field.
class LedDot : public QWidget {
public:
    explicit LedDot(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(12, 12);
        // The dot lies on top of its drop-down, so mouse events must pass through it for a click
        // there to reach the box.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setColour(QColor colour)
    {
        m_colour = colour;
        update();
    }
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xFF77787C), 1));
        p.setBrush(m_colour.isValid() ? QBrush(m_colour) : QBrush(Qt::NoBrush));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor m_colour;
};

// A row other than tap or hold maps to the pair type, so a new row would need its own case here.
qint32 rowType(int row)
{
    using namespace wire::preset;
    return row == kRowTap    ? kFootswitchClick
           : row == kRowHold ? kFootswitchHold
                             : kFootswitchABClick;
}

} // namespace

// Order and spelling both matter: a drop-down item is a position in this list, and the text is the
// untranslated name that the code lookups in showCell work with. Translation happens when an item
// is displayed.
const QStringList FootswitchContent::kFunctionMenu = {
    "None",   "CTRL 1",      "CTRL 2",       "CTRL 3",       "CTRL 4", "TapTempo",
    "LOOPER", "DRUM ON/OFF", "Drum Preset-", "Drum Preset+", "TUNER",  "Exp 1 A/B"};

// Compares untranslated names, so it takes the stored name and not the text seen in the box. Every
// entry of kFunctionMenu has a colour here; a name added to the menu needs one too, or its dot
// stays an empty ring.
std::optional<QColor> FootswitchContent::ledColour(const QString& name)
{
    if (name == QLatin1String("None"))
        return QColor(0xFF2B2C2E);
    if (name.startsWith(QLatin1String("CTRL ")))
        return QColor(0xFF1E65C5);
    if (name == QLatin1String("TapTempo"))
        return QColor(0xFFFFC44C);
    if (name == QLatin1String("LOOPER") || name == QLatin1String("TUNER") ||
        name == QLatin1String("Exp 1 A/B"))
        return QColor(0xFF79FF4C);
    if (name == QLatin1String("DRUM ON/OFF") || name == QLatin1String("Drum Preset-") ||
        name == QLatin1String("Drum Preset+"))
        return QColor(0xFFFF3E4D);
    return std::nullopt;
}

FootswitchContent::FootswitchContent(WindowContext& context, QWidget* parent)
    : PresetAssignmentTab(context, parent)
{
    setObjectName(QStringLiteral("FootswitchContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 16, 10, 10);
    column->setSpacing(14);

    const auto head = [this](const QString& text) {
        QLabel* l = assignment_ui::label(this);
        l->setText(text);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    const auto rowLabel = [this] {
        QLabel* l = assignment_ui::label(this);
        l->setFixedWidth(kRowLabelWidth);
        m_rowLabels.append(l);
        return l;
    };

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(12);
    top->setVerticalSpacing(14);
    QLabel* fs = assignment_ui::label(this);
    fs->setText(QStringLiteral("FS"));
    top->addWidget(fs, 0, 0);
    const char* const letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        top->addWidget(head(QString::fromUtf8(letters[i])), 0, i + 1);
    // The boxes share the width, so longer translations have room.
    for (int i = 1; i <= 4; ++i)
        top->setColumnStretch(i, 1);
    for (int row : {kRowTap, kRowHold}) {
        top->addWidget(rowLabel(), row + 1, 0);
        for (int i = 0; i < 4; ++i) {
            Cell cell = makeCell(row, i, 140);
            top->addWidget(cell.box, row + 1, i + 1);
            m_cells.append(cell);
        }
    }
    column->addLayout(top);
    column->addWidget(assignment_ui::line(this, false));

    auto* pairs = new QGridLayout;
    pairs->setHorizontalSpacing(12);
    pairs->setVerticalSpacing(14);
    pairs->addWidget(rowLabel(), 0, 0);
    const char* const pairNames[] = {"A+B", "B+C", "C+D"};
    for (int i = 0; i < 3; ++i)
        pairs->addWidget(head(QString::fromUtf8(pairNames[i])), 0, i + 1);
    pairs->addWidget(rowLabel(), 1, 0);
    for (int i = 1; i <= 3; ++i)
        pairs->setColumnStretch(i, 1);
    for (int i = 0; i < 3; ++i) {
        Cell cell = makeCell(kRowPair, i, 190);
        pairs->addWidget(cell.box, 1, i + 1);
        m_cells.append(cell);
    }
    column->addLayout(pairs);
    column->addWidget(assignment_ui::line(this, false));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_reset = new QPushButton(this);
    m_reset->setObjectName(QStringLiteral("reset"));
    m_reset->setFixedSize(100, 30);
    m_reset->setFont(vxFont(13));
    m_reset->setCursor(Qt::PointingHandCursor);
    m_reset->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: #444547; border: none; border-radius: 2px; }"
        "QPushButton:hover { background: #55565A; }"));
    connect(m_reset, &QPushButton::clicked, this, &FootswitchContent::askReset);
    bottom->addWidget(m_reset);
    column->addLayout(bottom);
    column->addStretch(1);
}

FootswitchContent::Cell FootswitchContent::makeCell(int row, int index, int width)
{
    Cell cell;
    cell.row = row;
    cell.index = index;
    DropdownSettings<int> settings;
    for (int i = 0; i < kFunctionMenu.size(); ++i)
        settings.items.append(i);
    settings.onChanged = [](const std::optional<int>&) {};
    settings.options.decoration.fill = QColor(0xFF1D1E1F);
    settings.options.decoration.border = QColor(0xFF3A3B3D);
    settings.options.decoration.borderWidth = 1;
    settings.options.padding = QMargins(16, 0, 0, 0);
    settings.options.maxHeight = 300;
    cell.box = new DropdownSearch<int>(m_context, settings, nullptr, this);
    cell.box->setObjectName(QStringLiteral("fs_%1_%2").arg(row).arg(index));
    cell.box->setMinimumWidth(width);
    cell.box->setFixedHeight(30);
    auto* dot = new LedDot(cell.box);
    dot->move(6, 9);
    dot->raise();
    cell.dot = dot;
    return cell;
}

// m_cells is one flat list, so the cell is found by comparing both numbers; a pair that does not
// exist, such as row 2 with index 3, gives null.
DropdownSearch<int>* FootswitchContent::box(int row, int index) const
{
    for (const Cell& cell : m_cells) {
        if (cell.row == row && cell.index == index)
            return cell.box;
    }
    return nullptr;
}

// The cast to LedDot holds because makeCell stores nothing else in `dot`. The field is a plain
// QWidget since LedDot is known only inside this source.
QColor FootswitchContent::dotColour(int row, int index) const
{
    for (const Cell& cell : m_cells) {
        if (cell.row == row && cell.index == index)
            return static_cast<LedDot*>(cell.dot)->colour();
    }
    return {};
}

void FootswitchContent::showPreset(const VXModelPreset& preset)
{
    m_rowLabels[0]->setText(assignment_ui::tr(m_context, "Tap"));
    m_rowLabels[1]->setText(assignment_ui::tr(m_context, "Hold"));
    m_rowLabels[2]->setText(assignment_ui::tr(m_context, "Combo"));
    m_rowLabels[3]->setText(assignment_ui::tr(m_context, "Tap"));
    m_reset->setText(assignment_ui::tr(m_context, "Reset"));
    for (Cell& cell : m_cells) {
        const IntList& list = cell.row == kRowTap    ? preset.fs.stompFSClick
                              : cell.row == kRowHold ? preset.fs.stompFSHold
                                                     : preset.fs.stompFSABClick;
        // The preset may carry no list or a short one: with three entries, index 3 (D) is not
        // present and gets code -1.
        const bool present = list && cell.index < list->size();
        // A missing entry has no function the pedal gave; it shows "error".
        showCell(cell, present ? list->at(cell.index) : -1);
        cell.box->closeDropDownSearch();
    }
}

// Starts from the box's present settings, so the items and look given by makeCell survive, and
// replaces the selection, the item texts and the pick handler.
void FootswitchContent::showCell(Cell& cell, int code)
{
    const QString stored = getFsFuncNameWithValue(code);
    const int position = int(kFunctionMenu.indexOf(stored));
    DropdownSettings<int> settings = cell.box->settings();
    // A stored "TUNER" selects position 10. A name outside the menu selects 1000 plus its code, so
    // code -1 becomes 999, and itemAsString subtracts the offset again to find the name.
    settings.selectedItem = position >= 0 ? position : kStoredOffset + code;
    WindowContext* context = &m_context;
    settings.itemAsString = [context](const int& item) {
        const QString name = item >= 0 && item < kFunctionMenu.size()
                                 ? kFunctionMenu.at(item)
                                 : getFsFuncNameWithValue(item - kStoredOffset);
        return assignment_ui::tr(*context, name);
    };
    const int row = cell.row;
    const int index = cell.index;
    // Row and index are captured by value because the handler runs long after this call. Items
    // outside the menu are dropped, so picking a stored function that is merely displayed sends
    // nothing. What is sent is the function's code, not its menu position.
    settings.onChanged = [context, row, index](const std::optional<int>& item) {
        if (!item || *item < 0 || *item >= kFunctionMenu.size())
            return;
        const int code = getFsValueWithName(kFunctionMenu.at(*item));
        if (code < 0)
            return;
        VXModelPresetControl::sharedInstance(*context).setFSSettings(rowType(row), index, code);
    };
    cell.box->setSettings(std::move(settings));
    static_cast<LedDot*>(cell.dot)->setColour(ledColour(stored).value_or(QColor()));
}

// The command goes out from the confirm callback, while cancelling runs an empty handler. The
// callback holds the window context and not this tab, so it does not depend on the tab still
// existing.
void FootswitchContent::askReset()
{
    DialogHelper::WarningOptions options;
    options.onCancel = [] {};
    WindowContext* context = &m_context;
    m_dialog = DialogHelper::showWarningDialog(
        m_context,
        assignment_ui::tr(m_context, "Reset footswitch settings.Are you sure to continue?"),
        [context] { VXModelPresetControl::sharedInstance(*context).resetFS(); },
        assignment_ui::tr(m_context, "Footswitch Reset"), options);
}

} // namespace velantro
