#pragma once

#include "core/model/GlobalDataStruct.h"
#include "ui/pages/VXSubWindowPage.h"

#include <QStringList>

#include <map>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace velantro {

class VXBorderTextWidget;
class VXDownboxRow;
class VXSliderRow;
class VXSwitchRow;
class WindowContext;

// The page of the global settings window: the pedal's global settings in five
// titled groups. Every change is one set message of a single global value;
// the page never writes its record: the pedal's echo comes back through the
// main window as a new record (refresh), and the rows show that.
class VXGlobalSettingsBody : public VXSubWindowPage {
    Q_OBJECT
public:
    // The option lists, English texts in the pedal's order.
    static const QStringList kInputModes;
    static const QStringList kRecordModes;
    static const QStringList kWorkingModes;
    static const QStringList kBankSelectModes;
    static const QStringList kExp2Modes;
    static const QStringList kMidiInSources;
    static const QStringList kFootswitchFunctions;
    static const QStringList kMidiInChannels;
    static const QStringList kMidiOutChannels;
    static const QStringList kClockSources;

    VXGlobalSettingsBody(WindowContext& context, const GlobalDataStruct& record,
                         QWidget* parent = nullptr);

    using VXSubWindowPage::refresh;
    void refresh(const GlobalDataStruct& record) override;
    const GlobalDataStruct& record() const { return m_record; }

    // The row of a label key ("Input Mode"); null for an unknown label.
    QWidget* row(const QString& labelKey) const;
    QScrollArea* scrollArea() const { return m_scroll; }
    QList<VXBorderTextWidget*> groups() const { return m_groups; }

private:
    struct Group {
        VXBorderTextWidget* box;
        QVBoxLayout* lines;
        QString titleKey;
    };

    void build();
    Group& addGroup(const char* titleKey);
    void addLine(Group& group, std::initializer_list<QWidget*> rows);
    VXDownboxRow* downbox(const char* labelKey, const QStringList& options,
                          std::function<void(int index, const QString& valuename)> send);
    VXSliderRow* slider(const char* labelKey, double min, double max, const char* codeing,
                        std::function<void(int value)> send);
    VXSwitchRow* switchRow(const char* labelKey, std::function<void(bool on)> send);
    void showRecord();
    void retranslate();
    void sendGrouped(int group, int item, int value, int index = 0);
    void sendSubAddress(int subAddress, int value);
    void sendClockOut(int bit, bool on);

    WindowContext& m_context;
    GlobalDataStruct m_record;
    // The working mode chosen last, until the pedal's record shows it.
    std::optional<int> m_chosenGroup;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    QList<VXBorderTextWidget*> m_groups;
    std::vector<Group> m_groupLines;
    std::map<QString, QWidget*> m_rows;
    std::map<QString, VXDownboxRow*> m_downboxes;
    std::map<QString, VXSliderRow*> m_sliders;
    std::map<QString, VXSwitchRow*> m_switches;
    QWidget* m_tempoLine = nullptr;
};

} // namespace velantro
