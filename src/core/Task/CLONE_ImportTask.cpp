#include "CLONE_ImportTask.h"

#include "IR_ImportTask.h"
#include "VXTask.h"
#include "common/Console.h"

namespace velantro {

CLONE_ImportTask::CLONE_ImportTask(WindowContext& context, QList<int> locations, QStringList paths,
                                   QStringList names)
    : m_context(context), m_locations(std::move(locations)), m_paths(std::move(paths)),
      m_names(std::move(names))
{
}

void CLONE_ImportTask::importCLONE()
{
    m_done = 0;
    m_total = static_cast<int>(m_paths.size());
    startUnavailableImport(m_context, shared_from_this(), QStringLiteral("Clone"), m_total);
}

} // namespace velantro
