#pragma once

#include <QLoggingCategory>

// The program's own diagnostics, one logging category per area. (The console
// lines that the system itself prescribes go through consoleLine.) Information
// and warnings are on by default, debug output off; Qt's rules turn an area
// on or off, e.g. QT_LOGGING_RULES="velantro.decode.warning=false" or
// QT_LOGGING_RULES="velantro.*=false".
namespace velantro {

// The device link: the library binding, connections, messages sent and not
// sent, commands and their waits.
Q_DECLARE_LOGGING_CATEGORY(lcLink)
// What comes from the pedal or from files: refused replies, the reload after
// a factory reset, the catalogue.
Q_DECLARE_LOGGING_CATEGORY(lcDecode)
// Windows, views, translations, pictures, the controller registry.
Q_DECLARE_LOGGING_CATEGORY(lcUi)

} // namespace velantro
