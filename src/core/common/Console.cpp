/*
 * Passes each line to Qt's info output without added quotes.
 */
#include "Console.h"

#include <QDebug>

namespace velantro {

void consoleLine(const QString& line)
{
    qInfo().noquote() << line;
}

} // namespace velantro
