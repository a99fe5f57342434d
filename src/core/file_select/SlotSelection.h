#pragma once

#include <QList>

#include <optional>

namespace velantro::file_select {

// Which destinations (user slots or preset places) chosen files go to: one
// truth value per destination, never more ticked than there are files unless
// a preselection made it so. The IR and clone windows let the "All Select"
// box follow the count; the preset import window leaves it to the user.
class SlotSelection {
public:
    enum class AllSelectMode { followsCount, userOnly };

    // A preselection outside 0 .. count - 1 is ignored.
    SlotSelection(int count, int files, const QList<int>& preselected,
                  AllSelectMode mode = AllSelectMode::followsCount);

    int count() const { return int(m_ticked.size()); }
    int files() const { return m_files; }
    bool isTicked(int index) const;
    const QList<bool>& ticked() const { return m_ticked; }
    int selectedCount() const;
    bool allSelect() const { return m_allSelect; }
    // The ticked destinations, ascending: file i goes to entry i.
    QList<int> locations() const;
    // The first ticked destination, if any.
    std::optional<int> firstTicked() const;

    // Ticking is refused (false, nothing changes) once as many are ticked as
    // there are files; unticking always succeeds.
    bool setTicked(int index, bool ticked);
    // Set: ticks the first unticked destinations from the top until as many
    // as the files are ticked. Cleared: unticks every one, preselection included.
    void setAllSelect(bool value);
    void toggleAllSelect() { setAllSelect(!m_allSelect); }

    // Exactly as many ticked as files (more can only come from a preselection).
    bool canImport() const { return selectedCount() >= m_files; }
    bool tooManyTicked() const { return selectedCount() > m_files; }

private:
    QList<bool> m_ticked;
    int m_files;
    AllSelectMode m_mode;
    bool m_allSelect = false;
};

} // namespace velantro::file_select
