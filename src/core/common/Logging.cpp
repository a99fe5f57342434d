/*
 * Defines the logging categories; QtInfoMsg keeps debug output off by default.
 */
#include "Logging.h"

namespace velantro {

Q_LOGGING_CATEGORY(lcLink, "velantro.link", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDecode, "velantro.decode", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "velantro.ui", QtInfoMsg)

} // namespace velantro
