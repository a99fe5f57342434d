/*
 * Keeps one tick per destination and holds it against the number of files. Single ticks go through
 * setTicked, which enforces the limit, while setAllSelect fills or clears the list in one go.
 * Counts are taken from the ticks each time, so no stored total can go stale.
 */
#include "SlotSelection.h"

#include <algorithm>

namespace velantro::file_select {

SlotSelection::SlotSelection(int count, int files, const QList<int>& preselected,
                             AllSelectMode mode)
    : m_ticked(std::max(count, 0), false), m_files(std::max(files, 0)), m_mode(mode)
{
    for (int index : preselected)
        if (index >= 0 && index < m_ticked.size())
            m_ticked[index] = true;
}

bool SlotSelection::isTicked(int index) const
{
    return index >= 0 && index < m_ticked.size() && m_ticked[index];
}

int SlotSelection::selectedCount() const
{
    return int(std::count(m_ticked.begin(), m_ticked.end(), true));
}

QList<int> SlotSelection::locations() const
{
    QList<int> out;
    for (int i = 0; i < m_ticked.size(); ++i)
        if (m_ticked[i])
            out.append(i);
    return out;
}

std::optional<int> SlotSelection::firstTicked() const
{
    const auto it = std::find(m_ticked.begin(), m_ticked.end(), true);
    if (it == m_ticked.end())
        return std::nullopt;
    return int(it - m_ticked.begin());
}

bool SlotSelection::setTicked(int index, bool ticked)
{
    if (index < 0 || index >= m_ticked.size())
        return false;
    // Only a new tick is tested: with 2 files and 2 ticked, a third is refused, but ticking one of
    // the two again returns true.
    if (ticked && !m_ticked[index] && selectedCount() >= m_files)
        return false;
    m_ticked[index] = ticked;
    if (m_mode == AllSelectMode::followsCount)
        m_allSelect = selectedCount() == m_files;
    return true;
}

void SlotSelection::setAllSelect(bool value)
{
    m_allSelect = value;
    if (!value) {
        std::fill(m_ticked.begin(), m_ticked.end(), false);
        return;
    }
    // Zero or negative when enough are ticked already, and then the loop adds none. With 3 files
    // and only entry 1 ticked, entries 0 and 2 are added.
    int missing = m_files - selectedCount();
    for (int i = 0; i < m_ticked.size() && missing > 0; ++i) {
        if (!m_ticked[i]) {
            m_ticked[i] = true;
            --missing;
        }
    }
}

} // namespace velantro::file_select
